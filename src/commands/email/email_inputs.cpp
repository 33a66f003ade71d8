/*
 * Turns the text of email options into typed values or into ready usage failures, and holds the
 * messages those failures carry. The quota, recurrence and blank-value checks return a Result
 * around an optional, so a handler can pass an option that was left out and still tell that case
 * from a refusal. The schedule check runs the recurrence word check first and then applies the
 * rule that binds the two options. The list helpers share one cursor, a string_view that each step
 * shortens. Nothing here calls the API or prints.
 */
#include "commands/email/email_inputs.hpp"

#include <fmt/format.h>

#include "cli/input_file.hpp"
#include "cli/inputs.hpp"
#include "cli/value_kinds.hpp"
#include "core/failure.hpp"
#include "core/optional_text.hpp"
#include "core/utf8.hpp"
#include "model/email/mailbox_requests.hpp"
#include "model/shared/mailbox_sync.hpp"
#include "model/shared/words.hpp"
#include "output/unicode_case.hpp"

namespace harbrix::email {
namespace email_inputs {
namespace {

constexpr std::string_view kSendingActivityUsage =
    "Usage: harbrix email sending-activity <message-uuid> --company <slug>\n"
    "       harbrix email sending-activity list [--date YYYY-MM-DD] [--cursor <token>] --company "
    "<slug>";

}  // namespace
}  // namespace email_inputs

std::vector<std::string> mailbox_quota_words() {
    // The words come from the enum's own table, which also fills the failure text of
    // parse_mailbox_quota_option, so the two lists cannot drift apart.
    constexpr auto table = wire_words(api::MailboxQuota{});
    return {table.list.begin(), table.list.end()};
}

Result<std::optional<api::MailboxQuota>> parse_mailbox_quota_option(
    const std::optional<std::string>& value) {
    if (!value) return std::optional<api::MailboxQuota>();
    // The value is looked up as typed. Unlike the recurrence word it is not trimmed, so "gb-5"
    // followed by a space is not the same text as "gb-5".
    if (auto quota = json::enum_of_wire_word<api::MailboxQuota>(*value)) return quota;
    return make_unusable_failure(failure_format("--quota must be one of {} (got \"{}\").",
                                             fmt::join(wire_words(api::MailboxQuota{}).list, ", "),
                                             *value));
}

Result<std::optional<api::MailboxSyncRecurrence>> parse_mailbox_sync_recurrence_word(
    const std::optional<std::string>& value) {
    auto word = trim_optional_owned_text(value);
    if (!word) return std::optional<api::MailboxSyncRecurrence>();
    if (auto recurrence = json::enum_of_wire_word<api::MailboxSyncRecurrence>(*word)) return recurrence;
    // Both words are spelled out here, so a new recurrence value needs this sentence changed by
    // hand, while the quota message follows its table.
    return make_unusable_failure(
        failure_format("--recurrence must be once or until (got \"{}\").", *word));
}

Result<MailboxSyncSchedule> parse_mailbox_sync_recurrence_args(
    const std::optional<std::string>& recurrence, const std::optional<std::string>& ends_at) {
    MailboxSyncSchedule schedule;
    schedule.ends_at = trim_optional_owned_text(ends_at);
    // A bad word returns from here with its own failure, so the rule about the end is judged only
    // for a word that parsed.
    HARBRIX_TRY(std::optional<api::MailboxSyncRecurrence> word,
                parse_mailbox_sync_recurrence_word(recurrence));
    // An absent optional compares unequal to a value, so leaving --recurrence out gives false, the
    // same as "once".
    schedule.until = word == api::MailboxSyncRecurrence::until;
    // The rule runs one way only: "once" with an end passes, and the end stays in the schedule. A
    // blank --ends-at was already trimmed to absent, so it fails here just like a missing one.
    if (schedule.until && !schedule.ends_at) {
        return make_unusable_failure("--recurrence until needs --ends-at.");
    }
    return schedule;
}

std::string format_mailbox_sync_recurrence(const MailboxSyncSchedule& schedule) {
    std::string_view word = schedule.until ? "until" : "once";
    // Without an end the word stands alone. A bare "until" can come only from a schedule that did
    // not pass through parse_mailbox_sync_recurrence_args.
    if (!schedule.ends_at) return std::string(word);
    if (schedule.until) return fmt::format("until {}", *schedule.ends_at);
    return fmt::format("{} until {}", word, *schedule.ends_at);
}

std::optional<cli::IsoDateArgument> parse_optional_iso_date(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    cli::ValueReading reading = cli::parse_iso_date_argument(*value);
    // The refusal's own words are dropped, so the caller cannot tell a malformed date from one
    // that was not given.
    if (reading.refusal) return std::nullopt;
    // The cast must name exactly the type the reader stored in the std::any; any other type throws
    // std::bad_any_cast.
    return std::any_cast<cli::IsoDateArgument>(reading.value);
}

Result<bool> parse_confirmed_on_off(const std::optional<std::string>& value,
                                    std::string_view option, std::string_view confirms) {
    // Blank text trims to absent, so an option given with only spaces is answered as missing
    // rather than as a wrong word.
    auto word = trim_optional_owned_text(value);
    if (!word) {
        return make_unusable_failure(failure_format(
            "{} is required: confirm {}. It is never assumed, because the pair is about to be "
            "sold again.",
            option, confirms));
    }
    // The comparison is case-sensitive: "on" and "true" pass, "On" is refused.
    if (*word == "on" || *word == "true") return true;
    if (*word == "off" || *word == "false") return false;
    return make_unusable_failure(failure_format("{} must be on or off (got \"{}\").", option, *word));
}

Result<std::optional<std::string>> reject_empty_option_value(
    std::string_view option, const std::optional<std::string>& value) {
    using namespace email_inputs;
    // This test must look at the raw value. After trimming, an option left out and a blank one
    // look the same, yet the first succeeds and the second fails.
    if (!value) return std::optional<std::string>();
    auto trimmed = trim_optional_owned_text(value);
    if (!trimmed) {
        // The usage added is that of sending-activity whatever `option` names, so the helper suits
        // that command's options only.
        return make_unusable_failure(
            failure_format("{} needs a value.\n\n{}", option, kSendingActivityUsage));
    }
    return trimmed;
}

std::optional<std::string> next_comma_list_item(std::string_view& rest) {
    // Lower-casing never empties a piece or adds white space at its ends, so trimming first
    // and skipping blank pieces gives the same items as the other order.
    auto piece = cli::next_trimmed_nonempty_piece(rest);
    if (!piece) return std::nullopt;
    return lowercase_unicode(*piece);
}

// `text` is this function's own copy of the view and serves as the cursor, so the caller's view
// does not move. "Ab, ,CD,ab" gives "ab", "cd", "ab".
std::vector<std::string> split_comma_list_lowercase(std::string_view text) {
    std::vector<std::string> items;
    while (auto item = next_comma_list_item(text)) items.push_back(std::move(*item));
    return items;
}

std::vector<std::string> collect_present_texts(const std::optional<std::string>& first,
                                               const std::optional<std::string>& second,
                                               const std::optional<std::string>& third,
                                               const std::optional<std::string>& fourth) {
    std::vector<std::string> texts;
    // The list holds pointers so that the optionals are not copied, hence the double dereference
    // below. A text that is present but empty is kept.
    for (const auto* text : {&first, &second, &third, &fourth}) {
        if (*text) texts.push_back(**text);
    }
    return texts;
}

Result<std::string> read_mailbox_import_file(std::string_view path) {
    return cli::read_utf8_input_file(path, kMailboxImportFileLimit);
}

// Takes a plain view, not an optional, so the caller must settle first what a missing --format
// means.
Result<api::MailboxImportFormat> parse_mailbox_import_format(std::string_view value) {
    if (auto format = json::enum_of_wire_word<api::MailboxImportFormat>(value)) return *format;
    return make_unusable_failure(failure_format("--format must be csv or yaml (got \"{}\").", value));
}

CommandFailure sending_activity_usage_failure() {
    using namespace email_inputs;
    return make_unusable_failure(own_failure_words(kSendingActivityUsage));
}

CommandFailure submission_format_failure() {
    return make_unusable_failure("The email submission file does not match the request format.");
}

CommandFailure secure_api_url_failure() {
    return make_unusable_failure("Set an HTTPS API URL with --api-url or HARBRIX_API_URL.");
}

// A namespace-scope const has internal linkage by default; the extern declaration in the header is
// what lets other sources link to this one. The quota sizes are written by hand and do not follow
// the enum's table.
const std::string_view kEmailMailboxUsage =
    "usage: harbrix email mailbox <email-domain-uuid> <mailbox-uuid>\n"
    "       harbrix email mailbox add <email-domain-uuid> --local <name> --quota <gb-5|gb-10|gb-20>\n"
    "       harbrix email mailbox change <email-domain-uuid> <mailbox-uuid> [--status "
    "enabled|suspended] [--quota <size>]\n"
    "       harbrix email mailbox "
    "<preferences|preferences-set|credential|reset-credential|remove|forward> "
    "<email-domain-uuid> <mailbox-uuid>\n"
    "       harbrix email mailbox preferences-set <email-domain-uuid> <mailbox-uuid> [--vacation "
    "on|off] [--spam-threshold <n>] \u2026";

const std::string_view kEmailDomainUsage =
    "usage: harbrix email domain add --hostname <hostname>\n"
    "       harbrix email domain <recheck|suspend|resume|remove|release> <email-domain-uuid>";

CommandFailure email_mailbox_usage_failure() { return make_unusable_failure(own_failure_words(kEmailMailboxUsage)); }

CommandFailure email_domain_usage_failure() { return make_unusable_failure(own_failure_words(kEmailDomainUsage)); }

CommandFailure failure_before_usage(const FailureMessage& sentence, std::string_view usage) {
    return make_unusable_failure(sentence + "\n\n" + own_failure_words(usage));
}

// Takes `text` by value and hands it back extended, so calls can be chained. An empty list returns
// it unchanged.
Text append_indented_lines(Text text, const std::vector<std::string>& lines) {
    for (const auto& line : lines) text += text::format("\n  {}", line);
    return text;
}

}  // namespace harbrix::email
