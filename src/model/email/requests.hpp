#pragma once
// Email request bodies held as a JSON value before they are sent: the user's message submission
// document, and the bodies that the send-as, hold and reporting-mailbox writes build from their
// flags. Converting the value checks its shape and the form of its UUIDs and words; the typed
// record is what is sent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"
#include "model/shared/words.hpp"

namespace harbrix::api {

// The Base64 content is sent as given, not decoded here.
struct SubmitManagedEmailRequestAttachmentsItem {
    std::string contentBase64;
    std::string filename;
    std::string mediaType;
    friend bool operator==(const SubmitManagedEmailRequestAttachmentsItem&,
                           const SubmitManagedEmailRequestAttachmentsItem&) = default;
};
BOOST_DESCRIBE_STRUCT(SubmitManagedEmailRequestAttachmentsItem, (),
                      (contentBase64, filename, mediaType))

// The values of a template's slots, any JSON value each, sent in the order of their names. Only
// an object holds them.
struct EmailSendingTemplateSelectionDataSlots : json::NamedMap<json::Json> {};

struct EmailSendingTemplateSelectionData {
    std::string revision;
    EmailSendingTemplateSelectionDataSlots slots;
    friend bool operator==(const EmailSendingTemplateSelectionData&,
                           const EmailSendingTemplateSelectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendingTemplateSelectionData, (), (revision, slots))

// A message for the managed sending relay. `html`, `replyTo` and `text` reach the API left out,
// as null or with a text, as the document had them.
struct SubmitManagedEmailRequest {
    std::optional<std::vector<SubmitManagedEmailRequestAttachmentsItem>> attachments;
    std::string from;
    json::Tristate<std::string> html;
    std::vector<std::string> recipients;
    json::Tristate<std::string> replyTo;
    std::optional<std::string> subject;
    std::optional<EmailSendingTemplateSelectionData> template_;
    json::Tristate<std::string> text;
    std::optional<std::vector<std::string>> unsubscribeUrls;
    friend bool operator==(const SubmitManagedEmailRequest&,
                           const SubmitManagedEmailRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(SubmitManagedEmailRequest, (),
                      (attachments, from, html, recipients, replyTo, subject, template_, text,
                       unsubscribeUrls))

// The address granted to the mailbox that the operation's path names.
struct StoreEmailSendAsGrantRequest {
    json::Uuid grantedAddressUuid;
    friend bool operator==(const StoreEmailSendAsGrantRequest&,
                           const StoreEmailSendAsGrantRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreEmailSendAsGrantRequest, (), (grantedAddressUuid))

struct StoreEmailSendingHoldRequest {
    std::optional<json::Uuid> mailboxUuid;
    EmailSendingHoldReason reason{};
    friend bool operator==(const StoreEmailSendingHoldRequest&,
                           const StoreEmailSendingHoldRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreEmailSendingHoldRequest, (), (mailboxUuid, reason))

// Whether one kind of reports (DMARC, Yahoo feedback) is collected, and into which mailbox.
struct UpdateEmailReportingMailboxRequest {
    bool enabled = false;
    std::optional<json::Uuid> mailboxUuid;
    friend bool operator==(const UpdateEmailReportingMailboxRequest&,
                           const UpdateEmailReportingMailboxRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateEmailReportingMailboxRequest, (), (enabled, mailboxUuid))

// A failure's message is the first rule the value broke.
Result<SubmitManagedEmailRequest> convert_value_to_submit_managed_email_request(
    const json::Json& value);
Result<StoreEmailSendAsGrantRequest> convert_value_to_store_email_send_as_grant_request(
    const json::Json& value);
Result<StoreEmailSendingHoldRequest> convert_value_to_store_email_sending_hold_request(
    const json::Json& value);
Result<UpdateEmailReportingMailboxRequest> convert_value_to_update_email_reporting_mailbox_request(
    const json::Json& value);

std::string write_submit_managed_email_request_json(const SubmitManagedEmailRequest& request);
std::string write_store_email_send_as_grant_request_json(const StoreEmailSendAsGrantRequest& request);
std::string write_store_email_sending_hold_request_json(const StoreEmailSendingHoldRequest& request);
std::string write_update_email_reporting_mailbox_request_json(
    const UpdateEmailReportingMailboxRequest& request);

}  // namespace harbrix::api
