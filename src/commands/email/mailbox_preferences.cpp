// `email mailbox preferences` and `preferences-set`: a mailbox's out-of-office reply and junk
// handling. The write sends the whole set, so it starts from the stored one.

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/email_administration.hpp"
#include "cli/tree/email.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/email_inputs.hpp"
#include "commands/email/mailbox_verbs.hpp"
#include "commands/email/texts.hpp"
#include "commands/email/write_answer.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix::email {
namespace email_mailbox_preferences {
namespace {

// Shared by the read and the update, so a failure of either one names the preferences and the
// mailbox in the same words.
FailureMessage preferences_subject(std::string_view mailbox) {
    return failure_format("the preferences for mailbox {}", mailbox);
}

// Used both to show the preferences and to supply the starting values for a write, so both see the
// same record.
Result<api::EmailMailboxPreferencesData> read_mailbox_preferences(const CompanyClient& open,
                                                                  MailboxWords words) {
    return answer_or_failure(client::call<operations::EmailMailboxesPreferencesShow>(
                                 open.client, {open.company, words.domain, words.mailbox}),
                             preferences_subject(words.mailbox));
}

// Narrows the parsed argument to the field widths of the wire type. No range is checked here, so
// the argument must already hold a real year, month and day.
json::CalendarDate calendar_date(const cli::IsoDateArgument& date) {
    return json::CalendarDate{static_cast<std::int16_t>(date.year),
                              static_cast<std::uint8_t>(date.month),
                              static_cast<std::uint8_t>(date.day)};
}

// The body only takes a plain day: a stored value that is anything else goes back as no day.
json::Nullable<json::CalendarDate> merged_date(const std::optional<cli::IsoDateArgument>& given,
                                               const std::optional<std::string>& stored) {
    // A day from the command line wins without a look at the stored text. Only a stored day has to
    // be parsed, because it arrives as a string while the argument is already split into numbers.
    if (given) return calendar_date(*given);
    if (!stored) return {};
    if (auto day = json::CalendarDate::parse(*stored)) return *day;
    return {};
}

// Presence decides, not content: an empty text given on the command line still replaces the stored
// one. The result is null only when nothing was given and nothing is stored.
json::Nullable<std::string> merged_text(const std::optional<std::string>& given,
                                        const std::optional<std::string>& stored) {
    if (given) return *given;
    if (stored) return *stored;
    return {};
}

}  // namespace
}  // namespace email_mailbox_preferences

Status show_mailbox_preferences(platform::Context& context, const GlobalOptions& globals,
                                const CompanyClient& open, MailboxWords words) {
    using namespace email_mailbox_preferences;
    // JSON and text are both made from this one answer, so the two output modes cannot disagree.
    HARBRIX_TRY(api::EmailMailboxPreferencesData preferences, read_mailbox_preferences(open, words));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("preferences", "preferences",
                                              json::to_json_value(preferences)),
                             render_mailbox_preferences(preferences));
}

// Changes some preferences while keeping the rest: it reads the stored set, lays the given flags
// over it and sends the result whole. The flag check comes first, so a call without a deciding
// flag costs no request.
Status set_mailbox_preferences(platform::Context& context, const GlobalOptions& globals,
                               const CompanyClient& open, MailboxWords words,
                               const cli::email::MailboxAdminFlags& flags) {
    using namespace email_mailbox_preferences;
    // The body, the days and the subject alone change nothing the API acts on.
    if (!flags.vacation && !flags.spam_threshold && !flags.spam_mark_read && !flags.vacation_subject) {
        return email::failure_before_usage(
            "preferences-set needs --vacation, --spam-threshold, --spam-mark-read or "
            "--vacation-subject.",
            email::kEmailMailboxUsage);
    }
    // This read is sent before run_email_write is reached, because the description below needs the
    // merged values. If it fails, no write is attempted, since the missing settings could not be
    // filled in.
    HARBRIX_TRY(api::EmailMailboxPreferencesData current, read_mailbox_preferences(open, words));
    // Every field is set below from a flag or from the stored value. A field added to the request
    // needs the same treatment, or this command would send its default in place of the stored
    // setting.
    api::UpdateEmailMailboxPreferencesRequest body;
    // The test is whether the flag was given, not whether it is on. With true stored, an explicit
    // off gives false, while no flag keeps true.
    body.spamMarkAsRead = flags.spam_mark_read ? *flags.spam_mark_read == cli::OnOffSwitch::On
                                               : current.spamMarkAsRead;
    // A given number wins even when it is zero: with 5 stored, a flag of 0 sends 0 and no flag
    // sends 5.
    body.spamThreshold = flags.spam_threshold.value_or(current.spamThreshold);
    body.vacationBody = merged_text(flags.vacation_body, current.vacationBody);
    body.vacationEnabled =
        flags.vacation ? *flags.vacation == cli::OnOffSwitch::On : current.vacationEnabled;
    // The two days are merged apart from each other, so giving a new end keeps a stored start that
    // can be parsed.
    body.vacationEndDate = merged_date(flags.vacation_end, current.vacationEndDate);
    body.vacationStartDate = merged_date(flags.vacation_start, current.vacationStartDate);
    body.vacationSubject = merged_text(flags.vacation_subject, current.vacationSubject);

    // Shows the values after merging, so a setting the user did not name appears with what is
    // stored. With only a threshold of 4 given, the line still states the vacation and mark-read
    // settings that go with it.
    Text description = text::format(
        "Set this mailbox's preferences:\n  vacation {}  spam threshold {}  mark read {}",
        body.vacationEnabled ? "on" : "off", body.spamThreshold, body.spamMarkAsRead ? "yes" : "no");
    // The renderer is the one the read command uses, so the preferences look the same after a
    // write as when they are shown.
    return run_email_write(
        context, globals, std::move(description),
        [&]() -> Result<api::EmailMailboxPreferencesData> {
            return answer_or_failure(client::call<operations::EmailMailboxesPreferencesUpdate>(
                                         open.client, {open.company, words.domain, words.mailbox},
                                         {}, &body),
                                     preferences_subject(words.mailbox));
        },
        json::to_json_value<api::EmailMailboxPreferencesData>, render_mailbox_preferences);
}

}  // namespace harbrix::email
