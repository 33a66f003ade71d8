/*
 * Turns the words after the mailbox command into one read or one write on a mailbox. The entry
 * function at the end opens the company, matches the first word and passes the remaining words on
 * as a target. Reads call the API at once and print. Writes first check their flags, then build a
 * request body and a description, and hand both to run_email_write or run_email_secret_write with
 * a closure that sends the request. Those closures refer to locals of the function that made them,
 * so they must not outlive its call.
 */
#include "commands/email/mailbox.hpp"

#include <fmt/format.h>

#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/email_administration.hpp"
#include "cli/tree/email.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/email_inputs.hpp"
#include "commands/email/mailbox_verbs.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/write_answer.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace email_mailbox {
namespace {

using cli::email::MailboxAdminFlags;
using email::MailboxWords;

// The verbs that are followed by exactly an email name and a mailbox. The verb "add" has no entry
// because it takes one word fewer and is dispatched on its own.
enum class MailboxVerb { Change, Preferences, PreferencesSet, Credential, ResetCredential, Remove, Forward };

// Compared byte for byte, in this order; `add` is looked at before them all.
constexpr std::array<std::pair<std::string_view, MailboxVerb>, 7> kMailboxVerbs{{
    {"change", MailboxVerb::Change},
    {"preferences", MailboxVerb::Preferences},
    {"preferences-set", MailboxVerb::PreferencesSet},
    {"credential", MailboxVerb::Credential},
    {"reset-credential", MailboxVerb::ResetCredential},
    {"remove", MailboxVerb::Remove},
    {"forward", MailboxVerb::Forward},
}};

// Names the mailbox in failures, so the show, add, change, remove and forward paths report it with
// the same phrase.
FailureMessage mailbox_subject(std::string_view mailbox) { return failure_format("mailbox {}", mailbox); }

// Builds the company, email name and mailbox triple in the order the path needs. The type belongs
// to the show operation, yet the update, delete, forwarding and credential calls take it too, so
// this compiles only while they accept the same path arguments.
operations::EmailMailboxesShow::PathArgs mailbox_path(const CompanyClient& open, MailboxWords words) {
    return {open.company, words.domain, words.mailbox};
}

Status show_mailbox(platform::Context& context, const GlobalOptions& globals,
                    const CompanyClient& open, MailboxWords words) {
    HARBRIX_TRY(api::EmailMailboxDetailData detail,
                email::answer_or_failure(
                    client::call<operations::EmailMailboxesShow>(open.client, mailbox_path(open, words)),
                    mailbox_subject(words.mailbox)));
    // A reference into the answer, not a copy; it stays valid because the answer lives until this
    // function returns.
    const api::EmailMailboxData& mailbox = detail.mailbox;
    // The document is put together by hand so that canManage sits beside the mailbox record, as it
    // does in the answer.
    Json value = Json::object();
    value["canManage"] = detail.canManage;
    value["mailbox"] = json::to_json_value(mailbox);
    return print_read_answer(context, output_mode(globals.json), value,
                             text::format("{} ({})\n"
                                          "  status      {}\n"
                                          "  capacity    {} byte(s)\n"
                                          "  quota       {}\n"
                                          "  credential  version {}\n"
                                          "  can manage  {}",
                                          mailbox.address, mailbox.uuid, mailbox.statusName,
                                          mailbox.capacityBytes, json::wire_word(mailbox.quota),
                                          mailbox.credentialVersion, detail.canManage));
}

// `rest` is what follows `add`: the email name alone.
Status add_mailbox(platform::Context& context, const GlobalOptions& globals,
                   const CompanyClient& open, std::span<const std::string> rest,
                   const MailboxAdminFlags& flags) {
    // The count is checked before the flags, so a wrong word list gets the usage text even when
    // the flags are wrong as well. The words "add" and one email name leave exactly one word here.
    if (rest.size() != 1) return email::email_mailbox_usage_failure();
    const std::string& domain = rest.front();
    // A failure from the quota parser returns at once with its own message. The check below deals
    // with the other case, where parsing succeeded but gave no quota.
    HARBRIX_TRY(std::optional<api::MailboxQuota> quota, email::parse_mailbox_quota_option(flags.quota));
    std::optional<std::string> local = trim_optional_owned_text(flags.local);
    // Both values are dereferenced to build the body, so neither may be missing past this point.
    if (!quota || !local) {
        return email::failure_before_usage("mailbox add needs --local and --quota.",
                                         email::kEmailMailboxUsage);
    }
    // The local part is moved into the body, so later lines must read it from there and not from
    // the optional.
    api::StoreEmailMailboxRequest body{std::move(*local), *quota};
    // The name is a UUID here, which says nothing to the reader: "@…" stands in for it.
    Text description = text::format("Create mailbox {}@\u2026 with a {} quota.",
                                    body.localPart, json::wire_word(body.quota));
    // The closure sends the body by address and names its local part in a failure, which is why
    // the body stays a local of this function until the call returns.
    return email::run_email_write(
        context, globals, std::move(description),
        [&]() -> Result<api::EmailMailboxData> {
            return email::answer_or_failure(client::call<operations::EmailMailboxesStore>(
                                                open.client, {open.company, domain}, {}, &body),
                                            mailbox_subject(body.localPart));
        },
        json::to_json_value<api::EmailMailboxData>);
}

// Three outcomes: no flag gives an empty optional, a known word gives its status, and any other
// word fails. Keeping the first apart from the last lets the caller tell "leave it alone" from a
// mistake.
Result<std::optional<api::MailboxStatus>> parse_mailbox_status(const std::optional<std::string>& word) {
    if (!word) return std::optional<api::MailboxStatus>();
    // Compares with the words used on the wire, byte for byte, so a word in other letter case or
    // with extra spaces is refused.
    for (auto status : {api::MailboxStatus::enabled, api::MailboxStatus::suspended}) {
        if (*word == json::wire_word(status)) return std::optional(status);
    }
    return make_unusable_failure(
        failure_format("--status must be enabled or suspended (got \"{}\").", *word));
}

Status change_mailbox(platform::Context& context, const GlobalOptions& globals,
                      const CompanyClient& open, MailboxWords words, const MailboxAdminFlags& flags) {
    // A field left empty stands for a setting the user did not name; the checks and the
    // description below rely on that.
    api::UpdateEmailMailboxRequest body;
    HARBRIX_TRY(body.status, parse_mailbox_status(flags.status));
    HARBRIX_TRY(body.quota, email::parse_mailbox_quota_option(flags.quota));
    // Either setting is enough, and a request with neither would change nothing, so it ends here
    // with the usage text.
    if (!body.status && !body.quota) {
        return email::failure_before_usage("mailbox change needs --status, --quota or both.",
                                         email::kEmailMailboxUsage);
    }
    // Only the settings given are named. With a status alone the sentence has one part; with both,
    // the status comes first and " and " joins the two.
    std::vector<std::string> parts;
    if (body.status) parts.push_back(fmt::format("status to {}", json::wire_word(*body.status)));
    if (body.quota) parts.push_back(fmt::format("quota to {}", json::wire_word(*body.quota)));
    return email::run_email_write(
        context, globals, text::format("Set this mailbox's {}.", text::join(parts, " and ")),
        [&]() -> Result<api::EmailMailboxData> {
            return email::answer_or_failure(client::call<operations::EmailMailboxesUpdate>(
                                                open.client, mailbox_path(open, words), {}, &body),
                                            mailbox_subject(words.mailbox));
        },
        json::to_json_value<api::EmailMailboxData>);
}

// The delete needs no body: the path alone names the mailbox. The answer is still a mailbox
// record, so it is written to JSON like that of the other writes.
Status remove_mailbox(platform::Context& context, const GlobalOptions& globals,
                      const CompanyClient& open, MailboxWords words) {
    return email::run_email_write(
        context, globals, text::format("Delete mailbox {}.", words.mailbox),
        [&]() -> Result<api::EmailMailboxData> {
            return email::answer_or_failure(client::call<operations::EmailMailboxesDestroy>(
                                                open.client, mailbox_path(open, words)),
                                            mailbox_subject(words.mailbox));
        },
        json::to_json_value<api::EmailMailboxData>);
}

// The list replaces the mailbox's whole list; nothing given, or only commas, stops forwarding.
Status forward_mailbox(platform::Context& context, const GlobalOptions& globals,
                       const CompanyClient& open, MailboxWords words,
                       const std::optional<std::string>& destinations) {
    // A missing option becomes an empty string, so it takes the same way through the splitter as
    // an option given with no text.
    api::UpdateEmailMailboxForwardingRequest body{
        email::split_comma_list_lowercase(destinations.value_or(std::string()))};
    // The description is made from the list after splitting, so the addresses shown are the ones
    // the request carries.
    Text description =
        body.destinationAddresses.empty()
            ? Text("Stop forwarding this mailbox.")
            : email::append_indented_lines("Forward this mailbox to:", body.destinationAddresses);
    return email::run_email_write(
        context, globals, std::move(description),
        [&]() -> Result<api::EmailMailboxData> {
            return email::answer_or_failure(client::call<operations::EmailMailboxesForwarding>(
                                                open.client, mailbox_path(open, words), {}, &body),
                                            mailbox_subject(words.mailbox));
        },
        json::to_json_value<api::EmailMailboxData>);
}

// Even the reveal goes through the gate: a password on the screen is not something to get by
// accident.
Status mailbox_credential(platform::Context& context, const GlobalOptions& globals,
                          const CompanyClient& open, MailboxWords words, bool reset) {
    // One function serves both acts. The flag picks the description here and the operation at the
    // end, and the two choices must agree.
    Text description =
        reset ? Text("Set a new password for this mailbox and return it once.\n"
                     "  The previous password stops working when the change is applied.")
              : Text("Return this mailbox's current password once.");
    // The reset and the reveal are operations of their own, each with its own answer's type.
    const auto write = [&]<typename Operation>() {
        // The description is moved out of the enclosing function, so this closure may run only
        // once; the two returns below see to that by each ending the function.
        return email::run_email_secret_write(
            context, globals, std::move(description), "the mailbox credential",
            [&] { return client::call<Operation>(open.client, mailbox_path(open, words)); },
            json::to_json_value<api::EmailCredentialRevealData>);
    };
    // The operation type appears in no parameter, so it cannot be deduced and has to be named
    // through the explicit operator call.
    if (reset) return write.operator()<operations::EmailMailboxesCredentialReset>();
    return write.operator()<operations::EmailMailboxesCredential>();
}

}  // namespace
}  // namespace email_mailbox

// Runs the act the words name. The company is opened first, so a failure there is reported ahead
// of a wrong word list.
Status run_email_mailbox(platform::Context& context, const GlobalOptions& globals,
                         const cli::email::Mailbox& args) {
    using namespace email_mailbox;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    const std::vector<std::string>& words = args.args;
    // This must come before the first word is read, since front() on an empty vector is undefined.
    if (words.empty()) return email::email_mailbox_usage_failure();
    // Handled apart from the table because the count differs; the span passes on the words after
    // "add" without copying them.
    if (words.front() == "add") {
        return add_mailbox(context, globals, open, std::span(words).subspan(1), args.flags);
    }
    // A known verb wins over the plain read. The two words "remove" and "x" are not taken as
    // mailbox "x" of email name "remove": the verb matches, the count is not three, and the usage
    // text is returned.
    for (const auto& [name, verb] : kMailboxVerbs) {
        if (words.front() != name) continue;
        if (words.size() != 3) return email::email_mailbox_usage_failure();
        const MailboxWords target{words[1], words[2]};
        // Each case returns, so a matched verb never goes on to the plain read below. A new verb
        // needs an entry in the enum, a row in the table and a case here.
        switch (verb) {
            case MailboxVerb::Change: return change_mailbox(context, globals, open, target, args.flags);
            case MailboxVerb::Preferences:
                return email::show_mailbox_preferences(context, globals, open, target);
            case MailboxVerb::PreferencesSet:
                return email::set_mailbox_preferences(context, globals, open, target, args.flags);
            case MailboxVerb::Credential: return mailbox_credential(context, globals, open, target, false);
            case MailboxVerb::ResetCredential:
                return mailbox_credential(context, globals, open, target, true);
            case MailboxVerb::Remove: return remove_mailbox(context, globals, open, target);
            case MailboxVerb::Forward:
                return forward_mailbox(context, globals, open, target, args.destinations);
        }
    }
    // No verb matched, so the words can only be an email name and a mailbox. Three words with an
    // unknown first one, such as a mistyped verb, end here with the usage text.
    if (words.size() != 2) return email::email_mailbox_usage_failure();
    return show_mailbox(context, globals, open, MailboxWords{words[0], words[1]});
}

}  // namespace harbrix
