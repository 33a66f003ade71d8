/*
 * Sends one request to create, change or remove an email alias and prints what the API answers.
 * Each handler opens the company's email client, builds a description of the change, and gives
 * run_email_write that description, a lambda holding the request and a function that turns the
 * answer into JSON. The request bodies are built before the description, so the text shows the
 * same values that are sent. The lambdas refer to locals of their handler and are valid only while
 * it runs.
 */
#include "commands/email/aliases.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/email.hpp"
#include "cli/tree/email.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/email_inputs.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/write_answer.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/unicode_case.hpp"

namespace harbrix {
namespace email_aliases {
namespace {

// The subject of the failure sentence in all four handlers. It is fixed text, so a failure does
// not repeat which alias was typed.
constexpr char kAlias[] = "the alias";

}  // namespace
}  // namespace email_aliases

Status run_email_alias_add(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::alias::Add& args) {
    using namespace email_aliases;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The members are filled by position: destinations first, then the local part. The local part
    // is trimmed and lowercased, so " Sales " is sent as "sales". An empty destination list is not
    // stopped here, unlike in the catch-all's set; it goes to the API.
    api::StoreEmailAliasRequest body{email::split_comma_list_lowercase(args.destinations),
                                     lowercase_unicode(utf8::trim_white_space(args.local))};
    // For the local part "sales" the first line reads "Create sales@… forwarding to:". The
    // ellipsis stands in the domain's place, since the description does not name it.
    Text description = email::append_indented_lines(
        text::format("Create {}@\u2026 forwarding to:", body.localPart), body.destinationAddresses);
    return email::run_email_write(
        context, globals, std::move(description),
        [&]() -> Result<api::EmailAliasData> {
            return email::answer_or_failure(
                client::call<operations::EmailAliasesStore>(open.client,
                                                            {open.company, args.domain}, {}, &body),
                kAlias);
        },
        json::to_json_value<api::EmailAliasData>);
}

Status run_email_alias_set(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::alias::Set& args) {
    using namespace email_aliases;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The body carries the complete new list and nothing about the old one. The alias itself goes
    // into the request path as typed, without the trimming and lowercasing that add gives a local
    // part.
    api::UpdateEmailAliasRequest body{email::split_comma_list_lowercase(args.destinations)};
    Text description = email::append_indented_lines(
        text::format("Replace {}'s destinations with:", args.alias), body.destinationAddresses);
    return email::run_email_write(
        context, globals, std::move(description),
        [&]() -> Result<api::EmailAliasData> {
            return email::answer_or_failure(
                client::call<operations::EmailAliasesUpdate>(
                    open.client, {open.company, args.domain, args.alias}, {}, &body),
                kAlias);
        },
        json::to_json_value<api::EmailAliasData>);
}

// After a removal the API answers a message and not an alias record, so the lambda yields a string
// and the JSON is built by write_message_data_json.
Status run_email_alias_remove(platform::Context& context, const GlobalOptions& globals,
                              const cli::email::alias::Remove& args) {
    using namespace email_aliases;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    return email::run_email_write(
        context, globals, text::format("Remove alias {}.", args.alias),
        [&]() -> Result<std::string> {
            auto removed = client::call<operations::EmailAliasesDestroy>(
                open.client, {open.company, args.domain, args.alias});
            // The error is rendered here without answer_or_failure because only the message member
            // of the answer is wanted, not the whole answer.
            if (!removed)
                return render_api_error(removed.error(), kAlias);
            return std::move(removed->message);
        },
        [](const std::string& message) { return write_message_data_json(message); });
}

// Takes one mailbox off the alias and leaves the alias in place, so the answer is an alias record,
// printed as for add and set. Both the alias and the mailbox travel in the path, and no body is
// sent.
Status run_email_alias_unroute(platform::Context& context, const GlobalOptions& globals,
                               const cli::email::alias::Unroute& args) {
    using namespace email_aliases;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    return email::run_email_write(
        context, globals,
        text::format("Stop forwarding {} to mailbox {}.", args.alias, args.mailbox),
        [&]() -> Result<api::EmailAliasData> {
            return email::answer_or_failure(
                client::call<operations::EmailAliasesDestinationsDestroy>(
                    open.client, {open.company, args.domain, args.alias, args.mailbox}),
                kAlias);
        },
        json::to_json_value<api::EmailAliasData>);
}

}  // namespace harbrix
