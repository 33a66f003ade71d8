#pragma once
// The email commands' checks of values the parser takes as plain text, their input files and
// the few fixed failures and list texts that several email handlers share. Every failure here
// is a usage failure (exit status 2) without request id, field errors or HTTP status.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/text.hpp"
#include "cli/value_types.hpp"
#include "core/result.hpp"

namespace harbrix::api {
enum class MailboxQuota : std::uint8_t;
enum class MailboxSyncRecurrence : std::uint8_t;
enum class MailboxImportFormat : std::uint8_t;
}  // namespace harbrix::api

namespace harbrix::email {

// --recurrence and --ends-at once both passed their rules. `ends_at` is trimmed and absent when
// blank; `until` false means once.
struct MailboxSyncSchedule {
    std::optional<std::string> ends_at;
    bool until = false;
    friend bool operator==(const MailboxSyncSchedule&, const MailboxSyncSchedule&) = default;
};

// The quota words --quota admits, in the API's order.
std::vector<std::string> mailbox_quota_words();
// "gb-5", "gb-10" or "gb-20", compared exactly; absent stays absent.
Result<std::optional<api::MailboxQuota>> parse_mailbox_quota_option(
    const std::optional<std::string>& value);
// Trimmed; blank or absent is absent; then exactly "once" or "until".
Result<std::optional<api::MailboxSyncRecurrence>> parse_mailbox_sync_recurrence_word(
    const std::optional<std::string>& value);
// An until recurrence needs an end instant; the instant itself is the handler's to check.
Result<MailboxSyncSchedule> parse_mailbox_sync_recurrence_args(
    const std::optional<std::string>& recurrence, const std::optional<std::string>& ends_at);
// "once", "until", "until {end}" or "once until {end}".
std::string format_mailbox_sync_recurrence(const MailboxSyncSchedule& schedule);
// A YYYY-MM-DD calendar date; any other text is absent, never a failure.
std::optional<cli::IsoDateArgument> parse_optional_iso_date(const std::optional<std::string>& value);
// A statement the user must make, never assumed: on/true or off/false after trimming.
Result<bool> parse_confirmed_on_off(const std::optional<std::string>& value,
                                    std::string_view option, std::string_view confirms);
// A given value must not be blank; it comes back trimmed.
Result<std::optional<std::string>> reject_empty_option_value(std::string_view option,
                                                             const std::optional<std::string>& value);

// The next item of a comma-separated list: the next non-blank piece, trimmed of Unicode white
// space and lower-cased in full (root locale); nothing once `rest` is used up.
std::optional<std::string> next_comma_list_item(std::string_view& rest);
// Every item of the list, in order, duplicates kept.
std::vector<std::string> split_comma_list_lowercase(std::string_view text);

// The present texts among the four, in their order.
std::vector<std::string> collect_present_texts(const std::optional<std::string>& first,
                                               const std::optional<std::string>& second,
                                               const std::optional<std::string>& third,
                                               const std::optional<std::string>& fourth);

inline constexpr std::size_t kMailboxImportFileLimit = 65536;
// The whole import file as UTF-8 text: a regular file (links followed) of at most 65536 bytes,
// checked on the descriptor it is read from.
Result<std::string> read_mailbox_import_file(std::string_view path);
// "csv" or "yaml", compared exactly.
Result<api::MailboxImportFormat> parse_mailbox_import_format(std::string_view value);

// The two forms of `email sending-activity`, as the whole message.
CommandFailure sending_activity_usage_failure();
CommandFailure submission_format_failure();
CommandFailure secure_api_url_failure();

// The forms of `email mailbox` and of `email domain`, as they end a failure of either command:
// the text alone when the words make no form, after a check's own sentence and an empty line
// otherwise.
extern const std::string_view kEmailMailboxUsage;
extern const std::string_view kEmailDomainUsage;
CommandFailure email_mailbox_usage_failure();
CommandFailure email_domain_usage_failure();
// "{sentence}\n\n{usage}".
CommandFailure failure_before_usage(const FailureMessage& sentence, std::string_view usage);

// Each line appended after a line break and two spaces.
Text append_indented_lines(Text text, const std::vector<std::string>& lines);

}  // namespace harbrix::email
