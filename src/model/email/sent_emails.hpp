#pragma once
// The platform's archive of the emails it sent (alerts, billing documents, invitations, recovery
// messages and the like), read by a signed-in user, a company or an operator.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::api {

// Which message of the platform an archived email is.
enum class SentEmailKind : std::uint8_t {
    client_alert,
    service_incident,
    registrar_lifecycle,
    billing_document_issued,
    company_invitation,
    account_closed,
    mailbox_setup_instructions,
    mailbox_recovery,
    mailbox_fallback_verification,
    password_recovery,
    verify_email,
    platform_alert,
    billing_price_increase_notice,
    billing_price_increase_cancelled,
    contact_message,
    security_compromise,
    compliance_reminder,
    file_import_schedule_paused,
};
constexpr auto wire_words(SentEmailKind) {
    return json::words("client-alert", "service-incident", "registrar-lifecycle",
                       "billing-document-issued", "company-invitation", "account-closed",
                       "mailbox-setup-instructions", "mailbox-recovery",
                       "mailbox-fallback-verification", "password-recovery", "verify-email",
                       "platform-alert", "billing-price-increase-notice",
                       "billing-price-increase-cancelled", "contact-message",
                       "security-compromise", "compliance-reminder",
                       "file-import-schedule-paused");
}

enum class SentEmailTag : std::uint8_t {
    alert,
    incident,
    billing,
    domain,
    account,
    account_security,
    company,
    mail_setup,
    sensitive,
};
constexpr auto wire_words(SentEmailTag) {
    return json::words("alert", "incident", "billing", "domain", "account", "account-security",
                       "company", "mail-setup", "sensitive");
}

// What kind of thing an archived email is about.
enum class SentEmailContextType : std::uint8_t {
    billing_document,
    alert_message,
    billing_price_change_notice,
};
constexpr auto wire_words(SentEmailContextType) {
    return json::words("billing-document", "alert-message", "billing-price-change-notice");
}

// When `contentRedacted`, the bodies hold the API's placeholder; the reader does not relate the
// flag to them.
struct SentEmailData {
    std::string bodyHtml;
    std::string bodyText;
    bool contentRedacted = false;
    std::optional<SentEmailContextType> contextType;
    std::optional<std::string> contextUuid;
    SentEmailKind kind{};
    std::string recipientAddress;
    std::string sentAt;
    std::string subject;
    std::vector<SentEmailTag> tags;
    std::string uuid;
    friend bool operator==(const SentEmailData&, const SentEmailData&) = default;
};
BOOST_DESCRIBE_STRUCT(SentEmailData, (),
                      (bodyHtml, bodyText, contentRedacted, contextType, contextUuid, kind,
                       recipientAddress, sentAt, subject, tags, uuid))

// A row of an archive page: the email without its bodies and context.
struct SentEmailSummaryData {
    bool contentRedacted = false;
    SentEmailKind kind{};
    std::string recipientAddress;
    std::string sentAt;
    std::string subject;
    std::vector<SentEmailTag> tags;
    std::string uuid;
    friend bool operator==(const SentEmailSummaryData&, const SentEmailSummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(SentEmailSummaryData, (),
                      (contentRedacted, kind, recipientAddress, sentAt, subject, tags, uuid))

// `retentionDays` is how long the archive keeps an email.
struct SentEmailPageData {
    std::vector<SentEmailSummaryData> items;
    PageMetaData meta;
    std::int64_t retentionDays = 0;
    friend bool operator==(const SentEmailPageData&, const SentEmailPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(SentEmailPageData, (), (items, meta, retentionDays))

}  // namespace harbrix::api
