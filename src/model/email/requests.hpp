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
#include "model/email/sending_domains.hpp"
#include "model/email/suppressions.hpp"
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

// A hold on the whole service names its mailbox as null; a body built without the member leaves
// it out.
struct StoreEmailSendingHoldRequest {
    json::Tristate<json::Uuid> mailboxUuid;
    EmailSendingHoldReason reason{};
    friend bool operator==(const StoreEmailSendingHoldRequest&,
                           const StoreEmailSendingHoldRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreEmailSendingHoldRequest, (), (mailboxUuid, reason))

// Whether one kind of reports (DMARC, Yahoo feedback) is collected, and into which mailbox.
// `mailboxUuid` left out keeps the configured mailbox; null is sent as null.
struct UpdateEmailReportingMailboxRequest {
    bool enabled = false;
    json::Tristate<json::Uuid> mailboxUuid;
    friend bool operator==(const UpdateEmailReportingMailboxRequest&,
                           const UpdateEmailReportingMailboxRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateEmailReportingMailboxRequest, (), (enabled, mailboxUuid))

// The bodies the routing, monitoring and sending writes build from their arguments.
struct StoreEmailAliasRequest {
    std::vector<std::string> destinationAddresses;
    std::string localPart;
};
BOOST_DESCRIBE_STRUCT(StoreEmailAliasRequest, (), (destinationAddresses, localPart))

// The complete new list: the API replaces every destination.
struct UpdateEmailAliasRequest {
    std::vector<std::string> destinationAddresses;
};
BOOST_DESCRIBE_STRUCT(UpdateEmailAliasRequest, (), (destinationAddresses))

struct UpdateEmailCatchAllRequest {
    std::vector<std::string> destinationAddresses;
    bool enabled = true;
};
BOOST_DESCRIBE_STRUCT(UpdateEmailCatchAllRequest, (), (destinationAddresses, enabled))

struct StoreEmailAppTokenRequest {
    std::string label;
};
BOOST_DESCRIBE_STRUCT(StoreEmailAppTokenRequest, (), (label))

// Without a reason the API records its own default.
struct StoreEmailRecipientSuppressionRequest {
    std::string address;
    std::optional<EmailRecipientSuppressionReasonSlug> reason;
};
BOOST_DESCRIBE_STRUCT(StoreEmailRecipientSuppressionRequest, (), (address, reason))

struct UpdateEmailDmarcRequest {
    bool dmarcEnabled = false;
};
BOOST_DESCRIBE_STRUCT(UpdateEmailDmarcRequest, (), (dmarcEnabled))

struct UpdateEmailBlocklistMonitoringRequest {
    bool blocklistEnabled = false;
};
BOOST_DESCRIBE_STRUCT(UpdateEmailBlocklistMonitoringRequest, (), (blocklistEnabled))

// Both members are left out when not given, which the API reads as its defaults.
struct StoreEmailSendingDomainRequest {
    std::optional<std::string> fromAddress;
    std::optional<EmailSendingStream> stream;
};
BOOST_DESCRIBE_STRUCT(StoreEmailSendingDomainRequest, (), (fromAddress, stream))

// The relay knows its own expectations of a managed sender.
struct ManagedCheckEmailSenderDnsRequest {
    std::string sender;
};
BOOST_DESCRIBE_STRUCT(ManagedCheckEmailSenderDnsRequest, (), (sender))

// The expectations a sender's published DNS is compared with, as the user supplies them.
struct CheckEmailSenderDnsRequest {
    std::string dkim;
    std::string dmarc;
    std::vector<std::string> egressIps;
    std::string returnPath;
    std::string sender;
    std::string spf;
    friend bool operator==(const CheckEmailSenderDnsRequest&,
                           const CheckEmailSenderDnsRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(CheckEmailSenderDnsRequest, (),
                      (dkim, dmarc, egressIps, returnPath, sender, spf))

// An expectations document as bytes: one object (or the array of the six values), nothing
// after it.
Result<CheckEmailSenderDnsRequest> parse_check_email_sender_dns_request(std::string_view body);

// A failure's message is the first rule the value broke.
Result<SubmitManagedEmailRequest> convert_value_to_submit_managed_email_request(
    const json::Json& value);
Result<StoreEmailSendAsGrantRequest> convert_value_to_store_email_send_as_grant_request(
    const json::Json& value);
Result<StoreEmailSendingHoldRequest> convert_value_to_store_email_sending_hold_request(
    const json::Json& value);
Result<UpdateEmailReportingMailboxRequest> convert_value_to_update_email_reporting_mailbox_request(
    const json::Json& value);
// The request from an operator's request document.
Result<UpdateEmailReportingMailboxRequest> parse_update_email_reporting_mailbox_request(
    std::string_view document);

}  // namespace harbrix::api
