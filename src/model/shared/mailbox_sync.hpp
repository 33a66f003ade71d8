#pragma once
// The state of one email domain's mailbox synchronisation from an old mail host: the host's
// server settings, one account per synchronised mailbox and each account's latest run or test,
// the API's reading of an accounts CSV, and the bodies the sync commands send. Answers keep
// identifiers and instants as the API's text; the requests hold UUIDs and date-times.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class MailboxSyncEncryption : std::uint8_t { tls, starttls };
constexpr auto wire_words(MailboxSyncEncryption) {
    return json::words("tls", "starttls");
}
// How the connection to the old host's server is secured.
using MailboxSyncServerEncryption = MailboxSyncEncryption;

enum class MailboxSyncRecurrence : std::uint8_t { once, until };
constexpr auto wire_words(MailboxSyncRecurrence) {
    return json::words("once", "until");
}

// A connection test, or a copy run.
enum class MailboxSyncAttemptKind : std::uint8_t { test, sync };
constexpr auto wire_words(MailboxSyncAttemptKind) {
    return json::words("test", "sync");
}

// Serves an attempt's own status and the source and destination checks alike.
enum class MailboxSyncRunStatus : std::uint8_t { requested, running, succeeded, failed };
constexpr auto wire_words(MailboxSyncRunStatus) {
    return json::words("requested", "running", "succeeded", "failed");
}

struct EmailMailboxSyncServerData {
    MailboxSyncEncryption encryption{};
    std::string host;
    std::int64_t port = 0;
    friend bool operator==(const EmailMailboxSyncServerData&,
                           const EmailMailboxSyncServerData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailMailboxSyncServerData, (), (encryption, host, port))

struct EmailMailboxSyncAttemptData {
    std::optional<std::int64_t> copiedBytes;
    std::optional<std::int64_t> copiedMessages;
    std::optional<std::string> destinationCheckedAt;
    std::optional<std::string> destinationError;
    std::optional<MailboxSyncRunStatus> destinationStatus;
    std::optional<std::string> error;
    std::optional<std::string> finishedAt;
    MailboxSyncAttemptKind kind{};
    std::string queuedAt;
    std::optional<std::string> sourceCheckedAt;
    std::optional<std::string> sourceError;
    std::optional<MailboxSyncRunStatus> sourceStatus;
    std::optional<std::string> startedAt;
    MailboxSyncRunStatus status{};
    std::string uuid;
    friend bool operator==(const EmailMailboxSyncAttemptData&,
                           const EmailMailboxSyncAttemptData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailMailboxSyncAttemptData, (),
                      (copiedBytes, copiedMessages, destinationCheckedAt, destinationError,
                       destinationStatus, error, finishedAt, kind, queuedAt, sourceCheckedAt,
                       sourceError, sourceStatus, startedAt, status, uuid))

// `endsAt` belongs with the `until` recurrence, but the API is the judge of that: an account
// that recurs until an unnamed end still reads.
struct EmailMailboxSyncAccountData {
    std::optional<std::int64_t> copiedBytes;
    std::optional<std::int64_t> copiedMessages;
    std::optional<std::string> destinationCheckedAt;
    std::optional<std::string> destinationError;
    std::optional<MailboxSyncRunStatus> destinationStatus;
    std::optional<std::string> endsAt;
    std::optional<std::string> forgetRequestedAt;
    std::int64_t generation = 0;
    bool hasSourceCredential = false;
    std::optional<std::string> lastAttemptAt;
    std::optional<std::string> lastSuccessAt;
    std::optional<EmailMailboxSyncAttemptData> latestAttempt;
    std::string mailboxAddress;
    std::string mailboxUuid;
    std::optional<std::string> nextRunAt;
    MailboxSyncRecurrence recurrence{};
    std::optional<std::string> sourceCheckedAt;
    std::optional<std::string> sourceError;
    std::optional<MailboxSyncRunStatus> sourceStatus;
    std::string sourceUsername;
    std::optional<std::string> stoppedAt;
    std::string uuid;
    friend bool operator==(const EmailMailboxSyncAccountData&,
                           const EmailMailboxSyncAccountData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailMailboxSyncAccountData, (),
                      (copiedBytes, copiedMessages, destinationCheckedAt, destinationError,
                       destinationStatus, endsAt, forgetRequestedAt, generation,
                       hasSourceCredential, lastAttemptAt, lastSuccessAt, latestAttempt,
                       mailboxAddress, mailboxUuid, nextRunAt, recurrence, sourceCheckedAt,
                       sourceError, sourceStatus, sourceUsername, stoppedAt, uuid))

struct EmailMailboxSyncOverviewData {
    std::vector<EmailMailboxSyncAccountData> accounts;
    bool canManage = false;
    std::string emailDomainUuid;
    std::optional<EmailMailboxSyncServerData> server;
    friend bool operator==(const EmailMailboxSyncOverviewData&,
                           const EmailMailboxSyncOverviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailMailboxSyncOverviewData, (),
                      (accounts, canManage, emailDomainUuid, server))

// One line of an accounts CSV as the API read it: the mailbox it maps to, or why it cannot be
// used.
struct EmailMailboxSyncCsvRowData {
    std::optional<std::string> error;
    std::int64_t line = 0;
    std::optional<std::string> mailboxAddress;
    std::optional<std::string> mailboxUuid;
    std::string username;
    friend bool operator==(const EmailMailboxSyncCsvRowData&,
                           const EmailMailboxSyncCsvRowData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailMailboxSyncCsvRowData, (),
                      (error, line, mailboxAddress, mailboxUuid, username))

struct EmailMailboxSyncCsvPreviewData {
    std::vector<EmailMailboxSyncCsvRowData> rows;
    friend bool operator==(const EmailMailboxSyncCsvPreviewData&,
                           const EmailMailboxSyncCsvPreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailMailboxSyncCsvPreviewData, (), (rows))

// One CSV line committed to a mailbox.
struct CommitEmailMailboxSyncCsvRequestMappingsItem {
    std::int64_t line = 0;
    json::Uuid mailboxUuid;
    friend bool operator==(const CommitEmailMailboxSyncCsvRequestMappingsItem&,
                           const CommitEmailMailboxSyncCsvRequestMappingsItem&) = default;
};
BOOST_DESCRIBE_STRUCT(CommitEmailMailboxSyncCsvRequestMappingsItem, (), (line, mailboxUuid))

struct StartEmailMailboxSyncActionRequest {
    std::optional<json::DateTime> endsAt;
    MailboxSyncRecurrence recurrence{};
    friend bool operator==(const StartEmailMailboxSyncActionRequest&,
                           const StartEmailMailboxSyncActionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StartEmailMailboxSyncActionRequest, (), (endsAt, recurrence))

// Carries the old host's password: no answer value is built from it, and a failed conversion
// never quotes what it found.
struct StoreEmailMailboxSyncAccountRequest {
    static constexpr bool json_secret = true;
    std::optional<json::DateTime> endsAt;
    json::Uuid mailboxUuid;
    MailboxSyncRecurrence recurrence{};
    std::string sourcePassword;
    std::string sourceUsername;
    friend bool operator==(const StoreEmailMailboxSyncAccountRequest&,
                           const StoreEmailMailboxSyncAccountRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreEmailMailboxSyncAccountRequest, (),
                      (endsAt, mailboxUuid, recurrence, sourcePassword, sourceUsername))

// Only what changes is sent; it may carry a new password, so it is kept as quiet.
struct UpdateEmailMailboxSyncAccountRequest {
    static constexpr bool json_secret = true;
    std::optional<json::DateTime> endsAt;
    std::optional<json::Uuid> mailboxUuid;
    std::optional<MailboxSyncRecurrence> recurrence;
    std::optional<std::string> sourcePassword;
    std::optional<std::string> sourceUsername;
    friend bool operator==(const UpdateEmailMailboxSyncAccountRequest&,
                           const UpdateEmailMailboxSyncAccountRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateEmailMailboxSyncAccountRequest, (),
                      (endsAt, mailboxUuid, recurrence, sourcePassword, sourceUsername))

Result<EmailMailboxSyncCsvPreviewData> parse_email_mailbox_sync_csv_preview_data(
    std::string_view body);

// From the JSON values the sync commands build; a failure's message is the first rule the value
// broke.
Result<CommitEmailMailboxSyncCsvRequestMappingsItem>
convert_value_to_commit_email_mailbox_sync_csv_request_mappings_item(const json::Json& value);
Result<StartEmailMailboxSyncActionRequest> convert_value_to_start_email_mailbox_sync_action_request(
    const json::Json& value);
Result<StoreEmailMailboxSyncAccountRequest>
convert_value_to_store_email_mailbox_sync_account_request(const json::Json& value);
Result<UpdateEmailMailboxSyncAccountRequest>
convert_value_to_update_email_mailbox_sync_account_request(const json::Json& value);

}  // namespace harbrix::api
