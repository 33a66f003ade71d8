#pragma once
// One company mailbox and what hangs directly on it: the page of a mail domain's mailboxes, the
// detail answer, the one-time reveal of its sign-in credential, a recovery grant, its client
// preferences, the settings a mail client needs, and the review and outcome of a bulk import.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"
#include "model/shared/envelopes.hpp"
#include "model/shared/words.hpp"

namespace harbrix::api {

// `status` is the API's own word, not checked against a list; `statusName` is its display name.
struct EmailMailboxData {
    std::string address;
    std::int64_t capacityBytes = 0;
    std::int64_t credentialVersion = 0;
    std::string emailDomainUuid;
    std::optional<std::string> fallbackAddress;
    std::optional<std::string> fallbackVerifiedAt;
    std::vector<std::string> forwardingAddresses;
    std::optional<std::string> forwardingConfiguredAt;
    std::string localPart;
    MailboxQuota quota{};
    std::optional<std::string> releasedAt;
    std::string status;
    std::string statusName;
    std::string uuid;
    friend bool operator==(const EmailMailboxData&, const EmailMailboxData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailMailboxData, (),
                      (address, capacityBytes, credentialVersion, emailDomainUuid,
                       fallbackAddress, fallbackVerifiedAt, forwardingAddresses,
                       forwardingConfiguredAt, localPart, quota, releasedAt, status, statusName,
                       uuid))

struct EmailMailboxPageData {
    bool canManage = false;
    std::string emailDomainUuid;
    std::vector<EmailMailboxData> mailboxes;
    PageMetaData meta;
    friend bool operator==(const EmailMailboxPageData&, const EmailMailboxPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailMailboxPageData, (), (canManage, emailDomainUuid, mailboxes, meta))

struct EmailMailboxDetailData {
    bool canManage = false;
    EmailMailboxData mailbox;
    friend bool operator==(const EmailMailboxDetailData&, const EmailMailboxDetailData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailMailboxDetailData, (), (canManage, mailbox))

// The mailbox's sign-in password, when `revealed`. It is printed once, as the answer of the
// command that asked for it, and never quoted by a failure to read the body.
struct EmailCredentialRevealData {
    static constexpr bool json_quiet = true;
    std::string address;
    std::int64_t credentialVersion = 0;
    std::string mailboxUuid;
    std::optional<std::string> password;
    bool revealed = false;
    friend bool operator==(const EmailCredentialRevealData&,
                           const EmailCredentialRevealData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailCredentialRevealData, (),
                      (address, credentialVersion, mailboxUuid, password, revealed))

struct MailboxRecoveryGrantData {
    std::string expiresAt;
    std::string mailboxUuid;
    std::optional<std::string> sentTo;
    std::optional<std::string> url;
    friend bool operator==(const MailboxRecoveryGrantData&,
                           const MailboxRecoveryGrantData&) = default;
};
BOOST_DESCRIBE_STRUCT(MailboxRecoveryGrantData, (), (expiresAt, mailboxUuid, sentTo, url))

// The vacation dates are the API's text, not checked as calendar dates.
struct EmailMailboxPreferencesData {
    std::optional<std::int64_t> appliedGeneration;
    bool canManage = false;
    bool configured = false;
    std::int64_t desiredGeneration = 0;
    bool spamMarkAsRead = false;
    std::int64_t spamThreshold = 0;
    std::optional<std::string> vacationBody;
    bool vacationEnabled = false;
    std::optional<std::string> vacationEndDate;
    std::optional<std::string> vacationStartDate;
    std::optional<std::string> vacationSubject;
    friend bool operator==(const EmailMailboxPreferencesData&,
                           const EmailMailboxPreferencesData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailMailboxPreferencesData, (),
                      (appliedGeneration, canManage, configured, desiredGeneration,
                       spamMarkAsRead, spamThreshold, vacationBody, vacationEnabled,
                       vacationEndDate, vacationStartDate, vacationSubject))

// The security words are the API's own.
struct EmailMailboxSetupSettingsData {
    std::string address;
    std::optional<std::string> appleProfileUrl;
    bool authenticationRequired = false;
    std::string copyText;
    std::optional<std::string> incomingHost;
    std::optional<std::int64_t> incomingPort;
    std::optional<std::string> incomingSecurity;
    std::string mailboxUuid;
    std::optional<std::string> outgoingHost;
    std::optional<std::int64_t> outgoingPort;
    std::optional<std::string> outgoingSecurity;
    std::string username;
    std::optional<std::string> webmailUrl;
    friend bool operator==(const EmailMailboxSetupSettingsData&,
                           const EmailMailboxSetupSettingsData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailMailboxSetupSettingsData, (),
                      (address, appleProfileUrl, authenticationRequired, copyText, incomingHost,
                       incomingPort, incomingSecurity, mailboxUuid, outgoingHost, outgoingPort,
                       outgoingSecurity, username, webmailUrl))

// What a bulk import does with one reviewed row.
enum class MailboxImportRowStatus : std::uint8_t { created, matching, refused };
constexpr auto wire_words(MailboxImportRowStatus) {
    return json::words("created", "matching", "refused");
}

struct EmailMailboxImportRowData {
    std::string address;
    std::optional<std::string> error;
    std::int64_t line = 0;
    std::string localPart;
    MailboxQuota quota{};
    MailboxImportRowStatus status{};
    friend bool operator==(const EmailMailboxImportRowData&,
                           const EmailMailboxImportRowData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailMailboxImportRowData, (),
                      (address, error, line, localPart, quota, status))

// The review of an import file; `reviewToken` goes back with the confirming call.
struct EmailMailboxImportPreviewData {
    std::int64_t additionalQuotaBytes = 0;
    bool canConfirm = false;
    std::int64_t createCount = 0;
    std::int64_t matchingCount = 0;
    std::int64_t refusedCount = 0;
    std::string reviewToken;
    std::vector<EmailMailboxImportRowData> rows;
    friend bool operator==(const EmailMailboxImportPreviewData&,
                           const EmailMailboxImportPreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailMailboxImportPreviewData, (),
                      (additionalQuotaBytes, canConfirm, createCount, matchingCount, refusedCount,
                       reviewToken, rows))

struct EmailMailboxImportResultData {
    std::vector<EmailMailboxData> created;
    std::vector<EmailMailboxData> matching;
    friend bool operator==(const EmailMailboxImportResultData&,
                           const EmailMailboxImportResultData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailMailboxImportResultData, (), (created, matching))

// Adds the member `quota` with its word.
void write_mailbox_quota_field_json(json::Json& object, MailboxQuota quota);

}  // namespace harbrix::api
