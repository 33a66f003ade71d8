/*
 * Reads, enables and disables the catch-all rule of one email domain. Show makes its call and
 * prints directly. Set and clear describe the change first and leave the request to a lambda that
 * run_email_write calls. Every failed call is worded by answer_or_failure with the same subject,
 * which names the domain. Set answers the rule as a record, while clear answers just a message.
 */
#include "commands/email/catch_all.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/email.hpp"
#include "cli/tree/email.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/email_inputs.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/write_answer.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace email_catch_all {
namespace {

// A function and not a constant, because the subject contains the domain: for a.example it is "the
// catch-all for a.example".
FailureMessage catch_all_subject(const std::string& domain) {
    return failure_format("the catch-all for {}", domain);
}

}  // namespace
}  // namespace email_catch_all

Status run_email_catch_all_show(platform::Context& context, const GlobalOptions& globals,
                                const cli::email::catch_all::Show& args) {
    using namespace email_catch_all;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // A failed call ends the handler here with its worded failure, so nothing is printed for a
    // rule that could not be read.
    HARBRIX_TRY(api::EmailDomainCatchAllData rule,
                email::answer_or_failure(client::call<operations::EmailCatchAllShow>(
                                             open.client, {open.company, args.domain}),
                                         catch_all_subject(args.domain)));
    // The JSON carries the whole rule, while the text gives only two of its members.
    return print_read_answer(
        context, output_mode(globals.json),
        make_kind_answer("catch-all", "catchAll", json::to_json_value(rule)),
        text::format("Catch-all: {}\nCan manage: {}", rule.enabled, rule.canManage));
}

Status run_email_catch_all_set(platform::Context& context, const GlobalOptions& globals,
                               const cli::email::catch_all::Set& args) {
    using namespace email_catch_all;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The true is fixed: this command can only switch the rule on. Switching it off is a different
    // operation, sent by clear.
    api::UpdateEmailCatchAllRequest body{email::split_comma_list_lowercase(args.destinations), true};
    // An empty list would turn the rule on with nowhere to send the mail.
    if (body.destinationAddresses.empty()) {
        // Refused before run_email_write is reached, so no change is described or requested. The
        // company has already been opened by then, so a failure there is reported ahead of this
        // one.
        return make_unusable_failure("catch-all set needs --destinations a@x,b@y.");
    }
    // The addresses are taken from the body and not from the arguments, so the user sees the list
    // after splitting and lowercasing.
    return email::run_email_write(
        context, globals,
        email::append_indented_lines("Enable the catch-all for this name, forwarding to:",
                                   body.destinationAddresses),
        [&]() -> Result<api::EmailDomainCatchAllData> {
            return email::answer_or_failure(
                client::call<operations::EmailCatchAllUpdate>(
                    open.client, {open.company, args.domain}, {}, &body),
                catch_all_subject(args.domain));
        },
        json::to_json_value<api::EmailDomainCatchAllData>);
}

// Needs only the domain and sends no body. The description is the same for every domain, as it
// does not name the one given.
Status run_email_catch_all_clear(platform::Context& context, const GlobalOptions& globals,
                                 const cli::email::catch_all::Clear& args) {
    using namespace email_catch_all;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    return email::run_email_write(
        context, globals,
        "Disable the catch-all: mail to an unknown address at this name is refused rather than "
        "forwarded.",
        [&]() -> Result<std::string> {
            // The early return on failure leaves the lambda and not the handler, so the failure
            // reaches run_email_write as the result of the write.
            HARBRIX_TRY(api::MessageData cleared,
                        email::answer_or_failure(client::call<operations::EmailCatchAllDestroy>(
                                                     open.client, {open.company, args.domain}),
                                                 catch_all_subject(args.domain)));
            // cleared is local to the lambda, so its text is moved out; naming the member without
            // the move would copy it.
            return std::move(cleared.message);
        },
        [](const std::string& message) { return write_message_data_json(message); });
}

}  // namespace harbrix
