/*
 * Runs the verbs of `email domain`, which arrive as plain words and are told apart here.
 * run_email_domain opens the company, then reads the first word as the verb and the second as the
 * name; add is the exception and takes its name from --hostname. Remove, resume and suspend share
 * one template, while add, recheck and release have functions of their own because their body or
 * answer differs. All of them end in run_email_write, with a description, a lambda for the request
 * and a JSON function.
 */
#include "commands/email/domain.hpp"

#include <fmt/format.h>

#include <array>
#include <string_view>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/email_administration.hpp"
#include "cli/tree/email.hpp"
#include "clock/timestamp.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/email_inputs.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/write_answer.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace email_domain {
namespace {

// The failure subject for every verb but recheck, which asks for an observation and says so.
constexpr char kNameSubject[] = "the email name";

// add is missing on purpose from this list: it takes a different number of words and is handled
// before the lookup.
enum class DomainVerb { Recheck, Release, Remove, Resume, Suspend };

// The size is written out and has to match the entries. Raising it without adding one would leave
// a last pair with an empty word and Recheck, the enumerator with value zero, so an empty verb
// would start a recheck.
constexpr std::array<std::pair<std::string_view, DomainVerb>, 5> kDomainVerbs{{
    {"recheck", DomainVerb::Recheck},
    {"release", DomainVerb::Release},
    {"remove", DomainVerb::Remove},
    {"resume", DomainVerb::Resume},
    {"suspend", DomainVerb::Suspend},
}};

// Sends a change that needs nothing but the company and the name. Op cannot be deduced and has to
// be given at the call; it must take those two values as its path and answer an EmailDomainData.
template <class Op>
Status change_name(platform::Context& context, const GlobalOptions& globals,
                   const CompanyClient& open, const std::string& name, Text description) {
    return email::run_email_write(
        context, globals, std::move(description),
        [&]() -> Result<api::EmailDomainData> {
            return email::answer_or_failure(client::call<Op>(open.client, {open.company, name}),
                                            kNameSubject);
        },
        json::to_json_value<api::EmailDomainData>);
}

Status add_name(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                const cli::email::DomainArgs& args) {
    // The hostname is looked at before the word count, so `add extra` still asks for it.
    std::optional<std::string> hostname = trim_optional_owned_text(args.hostname);
    if (!hostname) return email::failure_before_usage("domain add needs --hostname.", email::kEmailDomainUsage);
    // The words include the verb itself, so a size of one means nothing follows it. `add extra`
    // with a hostname given has two words and gets the usage text.
    if (args.args.size() != 1) return email::email_domain_usage_failure();
    // The hostname is moved into the body, so everything after this line reads body.hostname.
    const api::StoreEmailDomainRequest body{std::move(*hostname)};
    return email::run_email_write(
        context, globals, text::format("Attach {} to {}'s mail service.", body.hostname, open.company),
        [&]() -> Result<api::EmailDomainData> {
            return email::answer_or_failure(
                client::call<operations::EmailDomainsStore>(open.client, {open.company}, {}, &body),
                kNameSubject);
        },
        json::to_json_value<api::EmailDomainData>);
}

// The API answers this with a message and not with the name's record, so the lambda yields a
// string and change_name cannot be used.
Status recheck_name(platform::Context& context, const GlobalOptions& globals,
                    const CompanyClient& open, const std::string& name) {
    return email::run_email_write(
        context, globals, "Re-observe this name's DNS now.",
        [&]() -> Result<std::string> {
            HARBRIX_TRY(api::MessageData queued,
                        email::answer_or_failure(client::call<operations::EmailDomainsRecheck>(
                                                     open.client, {open.company, name}),
                                                 "the DNS observation"));
            return std::move(queued.message);
        },
        [](const std::string& message) { return write_message_data_json(message); },
        [](const std::string& message) { return Text::value(message); });
}

// The command itself is the statement that the cleanup was seen, so the moment it runs is the
// observation; the provider's own reference is not something this client knows.
Status release_name(platform::Context& context, const GlobalOptions& globals,
                    const CompanyClient& open, const std::string& name) {
    // The time is read once, before run_email_write. However much later the lambda runs, the
    // request carries the moment the command began.
    const api::ReleaseEmailDomainRequest body{format_utc_now_iso(context.clock), std::nullopt};
    return email::run_email_write(
        context, globals,
        "Release this name after the provider cleanup was observed.\n"
        "  The observation is recorded as now, because that is what this command asserts.",
        [&]() -> Result<api::EmailDomainData> {
            return email::answer_or_failure(client::call<operations::EmailDomainsRelease>(
                                                open.client, {open.company, name}, {}, &body),
                                            kNameSubject);
        },
        json::to_json_value<api::EmailDomainData>);
}

}  // namespace
}  // namespace email_domain

// The company is opened before any word is looked at, so a failure to open it hides a mistake in
// the words.
Status run_email_domain(platform::Context& context, const GlobalOptions& globals,
                        const cli::email::DomainArgs& args) {
    using namespace email_domain;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    const std::vector<std::string>& words = args.args;
    // This has to come first, because calling front() on an empty vector is undefined.
    if (words.empty()) return email::email_domain_usage_failure();
    // add is taken out before the count below, which would turn away its single word.
    if (words.front() == "add") return add_name(context, globals, open, args);
    // Every other verb needs exactly one name. The count is tested before the verb is looked up,
    // so a misspelt verb standing alone gets the usage text and not the sentence about unknown
    // verbs.
    if (words.size() != 2) return email::email_domain_usage_failure();
    const std::string& name = words[1];
    for (const auto& [word, verb] : kDomainVerbs) {
        if (words.front() != word) continue;
        // Every case returns, so a matched verb never goes back to the loop. A new enumerator
        // without a case would carry on through the table and end in the failure below, as if the
        // word were unknown.
        switch (verb) {
            case DomainVerb::Recheck: return recheck_name(context, globals, open, name);
            case DomainVerb::Release: return release_name(context, globals, open, name);
            case DomainVerb::Remove:
                return change_name<operations::EmailDomainsRemoval>(
                    context, globals, open, name,
                    "Remove this name from the mail service, keeping its mailboxes recoverable.");
            case DomainVerb::Resume:
                return change_name<operations::EmailDomainsResume>(
                    context, globals, open, name, "Resume delivery for this name.");
            case DomainVerb::Suspend:
                return change_name<operations::EmailDomainsSuspend>(
                    context, globals, open, name,
                    "Suspend delivery for this name. Mail addressed to it is refused while "
                    "suspended.");
        }
    }
    // Reached with two words when the first is not in the table, as in `pause a.example`; the
    // failure then names "pause".
    return email::failure_before_usage(
        failure_format("{} is not a verb of `email domain`.", words.front()), email::kEmailDomainUsage);
}

}  // namespace harbrix
