// The `email sync account` verbs. add, change, start, stop and forget change the account and
// take the email write road; sync and test only queue work on the platform, so they are sent
// at once, whatever --dry-run and --confirm say.

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/email_sync.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/email.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/email_inputs.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/sync.hpp"
#include "commands/email/sync_schedule.hpp"
#include "commands/email/sync_text.hpp"
#include "commands/email/write_answer.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace email_sync_accounts {
namespace {

// Names the subject of a failed call for add, change, start, stop and forget; sync and test pass
// their own label.
constexpr char kAccount[] = "the sync account";

// Reduces a schedule to the word the request carries: until when the schedule has that set, once
// in every other case.
api::MailboxSyncRecurrence recurrence_of(const email::MailboxSyncSchedule& schedule) {
    return schedule.until ? api::MailboxSyncRecurrence::until : api::MailboxSyncRecurrence::once;
}

// The mailbox and the end instant as the request carries them, judged in that order.
struct AccountTarget {
    // Unset means that the option was not given. A value that does not parse never ends up as
    // unset, because read_account_target fails instead.
    std::optional<json::Uuid> mailbox;
    std::optional<json::DateTime> ends_at;
};

// Shared by add, which has already made sure of a mailbox, and change, where either value may be
// missing. A missing value is skipped, so a caller that requires one has to check for it
// beforehand.
Result<AccountTarget> read_account_target(const std::optional<std::string>& mailbox,
                                          const std::optional<std::string>& ends_at) {
    AccountTarget target;
    std::string reason;
    // The lambda holds the reason by reference, so it reports what the latest parse wrote there.
    // The sentence names both options, and the member passed in tells which one was at fault.
    auto refuse = [&](std::string_view member) {
        return make_unusable_failure(failure_format(
            "--mailbox must be a mailbox uuid and --ends-at an ISO 8601 instant: {}: {}", member,
            reason));
    };
    if (mailbox) {
        target.mailbox = json::Uuid::parse(*mailbox, &reason);
        if (!target.mailbox) return refuse("mailboxUuid");
    }
    if (ends_at) {
        target.ends_at = json::DateTime::parse(*ends_at, &reason);
        if (!target.ends_at) return refuse("endsAt");
    }
    return target;
}

// Adapts the message writer, which takes the bare message, to run_email_write, which is given a
// function over the whole answer.
Json message_json(const api::MessageData& answer) { return write_message_data_json(answer.message); }

// stop and forget: a fixed description and a message for an answer.
template <class Op, class Args>
Status run_account_message_write(platform::Context& context, const GlobalOptions& globals,
                                 const Args& args, Text description) {
    // The company is opened before the write is described, so a failure here ends the command
    // without reaching the gate. Any Args type will do as long as it has a domain and an
    // account_uuid.
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    return email::run_email_write(
        context, globals, std::move(description),
        [&]() -> Result<api::MessageData> {
            // No body is sent: the operation and the three path values say everything the request
            // needs.
            return email::answer_or_failure(
                client::call<Op>(open.client, {open.company, args.domain, args.account_uuid}),
                kAccount);
        },
        message_json);
}

// sync and test: the attempt the platform queued, sent without the gate and a write all the
// same.
template <class Op, class Args>
Status run_account_attempt(platform::Context& context, const GlobalOptions& globals,
                           const Args& args, const FailureMessage& what) {
    // With no gate in between, the request goes out as soon as the company is open, and a failed
    // call returns before anything is printed.
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(api::EmailMailboxSyncAttemptData attempt,
                email::answer_or_failure(
                    client::call<Op>(open.client, {open.company, args.domain, args.account_uuid}),
                    what));
    // The change is stated as a fixed value because this line is reached only after the platform
    // has answered with an attempt, and there is no gate outcome to ask.
    return print_answer(context, output_mode(globals.json),
                        make_kind_answer("attempt", "attempt",
                                         json::to_json_value(attempt)),
                        email::render_mailbox_sync_attempt(attempt), CarriedOut::Change);
}

}  // namespace
}  // namespace email_sync_accounts

Status run_email_sync_account_add(platform::Context& context, const GlobalOptions& globals,
                                  const cli::email::sync::account::Add& args) {
    using namespace email_sync_accounts;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    std::optional<std::string> username = trim_to_optional_text(args.username);
    std::optional<std::string> mailbox = trim_to_optional_text(args.mailbox);
    // The recurrence is judged before the check for missing options, so a bad recurrence is
    // reported even when --username is missing as well.
    HARBRIX_TRY(email::MailboxSyncSchedule schedule,
                email::parse_mailbox_sync_recurrence_args(args.recurrence, args.ends_at));
    // Trimming has turned blank values into missing ones, so --username " " is refused here. The
    // dereferences of username and mailbox further down rely on this check.
    if (!username || !mailbox) {
        return make_unusable_failure("account add needs --username and --mailbox.");
    }
    // Read before the gate, so a dry run fails as the real write would.
    HARBRIX_TRY(std::string password,
                cli::read_secret_from_file_or_stdin(context, "password", args.password_file,
                                                    args.password_stdin));
    // The mailbox is known to be present, so success here means that target.mailbox is set and can
    // be dereferenced in the body below.
    HARBRIX_TRY(AccountTarget target, read_account_target(mailbox, schedule.ends_at));
    // The fields are filled by position. Password and username sit side by side and are both
    // strings, so swapping them would still compile and would send each as the other. The password
    // is moved away here and must not be used afterwards.
    const api::StoreEmailMailboxSyncAccountRequest body{target.ends_at, *target.mailbox,
                                                        recurrence_of(schedule),
                                                        std::move(password), *username};
    // This text is shown to the user, so it names the login, the mailbox and the schedule but
    // leaves out the password.
    Text description =
        text::format("Add a sync account for {} into mailbox {}.\n  It runs {}.", *username,
                     *mailbox, email::describe_mailbox_sync_schedule(schedule));
    return email::run_email_write(
        context, globals, std::move(description),
        [&]() -> Result<api::EmailMailboxSyncAccountData> {
            return email::answer_or_failure(client::call<operations::EmailMailboxSyncAccountsStore>(
                                                open.client, {open.company, args.domain}, {}, &body),
                                            kAccount);
        },
        json::to_json_value<api::EmailMailboxSyncAccountData>);
}

Status run_email_sync_account_change(platform::Context& context, const GlobalOptions& globals,
                                     const cli::email::sync::account::Change& args) {
    using namespace email_sync_accounts;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // Starts with its fields unset, and only those the user gave are filled in, so that the
    // request tells a changed field from one left alone.
    api::UpdateEmailMailboxSyncAccountRequest body;
    // The password is optional here, unlike in add, so file or stdin is read only when one of the
    // two options asks for it.
    if (args.password_file || args.password_stdin) {
        HARBRIX_TRY(std::string password,
                    cli::read_secret_from_file_or_stdin(context, "password", args.password_file,
                                                        args.password_stdin));
        body.sourcePassword = std::move(password);
    }
    // A blank option counts as not given. It therefore leaves the field out of the request and
    // cannot be used to clear it.
    body.sourceUsername = trim_optional_owned_text(args.username);
    std::optional<std::string> mailbox = trim_optional_owned_text(args.mailbox);
    // Only the word is parsed, without the end instant, so either can be changed without the
    // other. Add and start parse the two together as one schedule.
    HARBRIX_TRY(std::optional<api::MailboxSyncRecurrence> recurrence,
                email::parse_mailbox_sync_recurrence_word(args.recurrence));
    body.recurrence = recurrence;
    std::optional<std::string> ends_at = trim_optional_owned_text(args.ends_at);
    // Mailbox and end are tested through the local strings because their body fields are not
    // filled until after the parse below. With --username " " as the sole option nothing is left
    // to change and the command stops here. A new field has to be added to this test, or giving it
    // alone would be refused.
    if (!body.sourceUsername && !mailbox && !body.recurrence && !ends_at && !body.sourcePassword) {
        return make_unusable_failure("account change needs at least one field.");
    }
    // Both values may be missing, in which case the target comes back empty and the two body
    // fields stay unset.
    HARBRIX_TRY(AccountTarget target, read_account_target(mailbox, ends_at));
    body.mailboxUuid = target.mailbox;
    body.endsAt = target.ends_at;
    return email::run_email_write(
        context, globals, "Change this sync account.",
        [&]() -> Result<api::EmailMailboxSyncAccountData> {
            return email::answer_or_failure(
                client::call<operations::EmailMailboxSyncAccountsUpdate>(
                    open.client, {open.company, args.domain, args.account_uuid}, {}, &body),
                kAccount);
        },
        json::to_json_value<api::EmailMailboxSyncAccountData>);
}

Status run_email_sync_account_start(platform::Context& context, const GlobalOptions& globals,
                                    const cli::email::sync::account::Start& args) {
    using namespace email_sync_accounts;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // Word and end are judged together, so that the account is started with a complete schedule.
    HARBRIX_TRY(email::MailboxSyncSchedule schedule,
                email::parse_mailbox_sync_recurrence_args(args.recurrence, args.ends_at));
    api::StartEmailMailboxSyncActionRequest body;
    body.recurrence = recurrence_of(schedule);
    // The end is converted before the gate, so one that cannot be read fails before the write is
    // offered. Without an end the field stays unset.
    if (schedule.ends_at) {
        HARBRIX_TRY(json::DateTime end, email::read_mailbox_sync_end_instant(*schedule.ends_at));
        body.endsAt = end;
    }
    // The answer is the attempt that the start set off, not the account as in add and change,
    // hence the different result type and JSON writer.
    return email::run_email_write(
        context, globals,
        text::format("Start this account's scheduled sync ({}).",
                     email::describe_mailbox_sync_schedule(schedule)),
        [&]() -> Result<api::EmailMailboxSyncAttemptData> {
            return email::answer_or_failure(
                client::call<operations::EmailMailboxSyncAccountsStart>(
                    open.client, {open.company, args.domain, args.account_uuid}, {}, &body),
                kAccount);
        },
        json::to_json_value<api::EmailMailboxSyncAttemptData>);
}

Status run_email_sync_account_stop(platform::Context& context, const GlobalOptions& globals,
                                   const cli::email::sync::account::Stop& args) {
    using namespace email_sync_accounts;
    // Only the operation is spelled out; the argument type is deduced from args. The description
    // is the one thing the user sees before agreeing, so it has to say what becomes of the
    // credential.
    return run_account_message_write<operations::EmailMailboxSyncAccountsStop>(
        context, globals, args, "Stop this account's scheduled sync. The source credential is kept.");
}

Status run_email_sync_account_forget(platform::Context& context, const GlobalOptions& globals,
                                     const cli::email::sync::account::Forget& args) {
    using namespace email_sync_accounts;
    // Takes the same path as stop and differs in the operation and in the description, which here
    // announces the loss of the credential.
    return run_account_message_write<operations::EmailMailboxSyncAccountsForget>(
        context, globals, args, "Forget this account's source credential and stop future work.");
}

Status run_email_sync_account_sync(platform::Context& context, const GlobalOptions& globals,
                                   const cli::email::sync::account::Sync& args) {
    using namespace email_sync_accounts;
    // The text names the request in a failure message; it is not a description shown beforehand,
    // since there is no gate to show it.
    return run_account_attempt<operations::EmailMailboxSyncAccountsSync>(context, globals, args,
                                                                        "the sync attempt");
}

Status run_email_sync_account_test(platform::Context& context, const GlobalOptions& globals,
                                   const cli::email::sync::account::Test& args) {
    using namespace email_sync_accounts;
    // Printed as an attempt just like a sync, so the two verbs differ only in the operation and in
    // the failure label.
    return run_account_attempt<operations::EmailMailboxSyncAccountsTest>(context, globals, args,
                                                                        "the connection test");
}

}  // namespace harbrix
