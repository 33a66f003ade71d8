/*
 * Reads and changes who may sign in to an environment's site: the access rule itself, and the
 * users invited to it. Every write follows one path: describe the change, pass the description
 * through the write gate, send the request only if the gate allows it, and print an outcome that
 * carries the same description. The four user commands differ only in the SiteUserAction and the
 * sentence they build; run_site_user_act does the rest. Several functions are free of the command
 * arguments, taking a client or a finished list, so they can be called from outside these
 * commands.
 */
#include "commands/environment/site_access.hpp"

#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_settings.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_databases.hpp"
#include "cli/tree/environment_site.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/common/site_access_outcome.hpp"
#include "commands/common/site_access_text.hpp"
#include "commands/environment/site_users_shared.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"
#include "output/unicode_case.hpp"
#include "paging/page_walk.hpp"
#include "write/gate.hpp"

namespace harbrix {
namespace environment_site_access {
namespace {

using namespace operations;
using Act = SiteUserAction::Act;

// Sends one operation on a site user and turns an API error into a failure worded with `what`. The
// body is optional because only the invitation has one; the other acts say everything in their
// path.
template <typename Op>
Result<api::HostingSiteIdentityAssignmentData> send_act(const ApiClient& client, typename Op::PathArgs path,
                                                        FailureMessage what, const typename Op::BodyType* body = nullptr) {
    auto answer = client::call<Op>(client, path, {}, body);
    if (!answer) return render_api_error(answer.error(), what);
    return std::move(*answer);
}

// Picks the operation for the act. `value` changes meaning with it: for an invitation it is the
// email address and travels in the body, for the other acts it identifies the assignment and is
// part of the path.
Result<api::HostingSiteIdentityAssignmentData> send_site_user_act(const ApiClient& client, std::string_view company,
                                                                  std::string_view environment,
                                                                  const SiteUserAction& action) {
    const std::string& value = action.value;
    // There is no default, so a compiler that checks switches over enums can point out an act
    // added later. Without a case of its own, such an act would fall through to the removal below.
    switch (action.act) {
        case Act::Invite: {
            // The body is a local passed by pointer, which works because the answer is back before
            // this block ends.
            const api::EmailRequest body{value};
            return send_act<HostingSiteAccessUsersStore>(
                client, {company, environment}, failure_format("the invitation of {} to {}", value, environment), &body);
        }
        case Act::Resend:
            return send_act<HostingSiteAccessUsersResendInvitation>(
                client, {company, environment, value},
                failure_format("the resent invitation to {} of {}", value, environment));
        case Act::Refresh:
            return send_act<HostingSiteAccessUsersRefresh>(client, {company, environment, value},
                                                           failure_format("the re-sync of {} on {}", value, environment));
        // Leaves the switch for the removal after it, which also gives the function a return on
        // every path.
        case Act::Remove:
            break;
    }
    return send_act<HostingSiteAccessUsersDestroy>(client, {company, environment, value},
                                                   failure_format("site user {} of {}", value, environment));
}

// The common end of the four user commands: performs the write, or only describes it on a dry run,
// then prints the outcome in the chosen output mode. A failure returns before anything is printed
// here.
Status run_site_user_act(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                         std::string_view environment, const SiteUserAction& action, Text description) {
    HARBRIX_TRY(auto outcome, run_environment_site_user_write(
                                  context, std::move(description), open.client, open.company,
                                  environment, action, globals.dry_run, globals.confirm));
    return print_site_user_write_outcome(context, output_mode(globals.json), outcome);
}

}  // namespace
}  // namespace environment_site_access

// Used both to show the rule and, before a change, to learn the current one.
Result<api::HostingSiteAccessData> read_environment_site_access(const ApiClient& client, std::string_view company,
                                                                std::string_view environment) {
    using namespace environment_site_access;
    auto access = client::call<HostingSiteAccessShow>(client, {company, environment});
    if (!access) return render_api_error(access.error(), failure_format("environment {} site access", environment));
    return std::move(*access);
}

// Performs the write without printing, so a caller can present the outcome in its own way. The two
// flags come as plain values, which spares the caller a GlobalOptions.
Result<WriteOutcome<api::HostingSiteIdentityAssignmentData>> run_environment_site_user_write(
    platform::Context& context, Text description, const ApiClient& client, std::string_view company,
    std::string_view environment, const SiteUserAction& action, bool dry_run, bool confirm) {
    using namespace environment_site_access;
    using Outcome = WriteOutcome<api::HostingSiteIdentityAssignmentData>;
    // The gate reads the description before it is moved into an outcome; after either move below
    // it must not be used again.
    HARBRIX_TRY(WriteGate gate, gate_write(dry_run, confirm, description));
    // A dry run is a successful outcome that holds the description but no assignment, and no
    // request has been sent.
    if (gate == WriteGate::DryRun) return Outcome::dry_run(std::move(description));
    HARBRIX_TRY(api::HostingSiteIdentityAssignmentData assignment,
                send_site_user_act(client, company, environment, action));
    return Outcome::sent(context, std::move(description), std::move(assignment));
}

// Gives the email, the status and the provider's sync status on one indented line. The user list
// and the answer to a write share it, so a change here shows in both.
Text render_site_identity_assignment_line(const api::HostingSiteIdentityAssignmentData& assignment) {
    return text::format("  {}  {}  {}", assignment.email, json::wire_word(assignment.status),
                        json::wire_word(assignment.providerSyncStatus));
}

// The heading shows the total from the list's metadata, not the number of rows printed. Whether
// there are users at all is decided by the rows: an empty list gives "No site users." whatever the
// total says.
Text render_site_users(const api::HostingSiteIdentityAssignmentPageData& list) {
    if (list.items.empty()) return "No site users.";
    std::vector<Text> lines;
    lines.push_back(text::format("Site users ({}):", list.meta.total));
    for (const auto& item : list.items) {
        Text line = render_site_identity_assignment_line(item);
        // The sync message is added only in the list; the line printed after a write leaves it
        // out.
        if (item.providerSyncMessage) line += text::format("  {}", *item.providerSyncMessage);
        lines.push_back(std::move(line));
    }
    return text::join(lines, "\n");
}

Status print_site_user_write_outcome(platform::Context& context, OutputMode mode,
                                     const WriteOutcome<api::HostingSiteIdentityAssignmentData>& outcome) {
    // The lambda selects the converter for this record type, and the "site-write" tag marks the
    // kind of answer.
    return print_kind_tagged_write_outcome(
        context, mode, "site-write", outcome,
        [](const api::HostingSiteIdentityAssignmentData& assignment) { return json::to_json_value(assignment); },
        render_site_identity_assignment_line);
}

// Shows the current rule. The JSON and the text are both built from the same record, and the
// printer is told which mode applies.
Status run_site_access(platform::Context& context, const GlobalOptions& globals,
                       const cli::environment::SiteAccess& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingSiteAccessData access,
                read_environment_site_access(open.client, open.company, args.environment));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("site-access", "access", json::to_json_value(access)),
                             render_site_access_audience(access));
}

// Changes the sign-in rule. The current rule is read first, even on a dry run, because the
// audience is worked out from the current name together with the argument.
Status run_site_access_set(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::SiteAccessSetArgs& args) {
    using namespace environment_site_access;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingSiteAccessData current,
                read_environment_site_access(open.client, open.company, args.environment));
    // Moves the name out of `current`, which is not used afterwards.
    std::string audience = site_access_audience(std::move(current.audienceName), args.audience);
    // Only On requires sign-in; any other value of the switch turns the requirement off.
    const bool required = args.sign_in == cli::OnOffSwitch::On;
    Text description = describe_site_access_change(required, audience);
    using Outcome = WriteOutcome<api::HostingSiteAccessData>;
    // Both endings, dry run and sent, print through this lambda, so they agree on output mode and
    // form.
    auto print = [&](const Outcome& outcome) {
        return print_site_access_write_outcome(context, output_mode(globals.json), outcome);
    };
    // Placed after the read and before the update, so a dry run or a refusal by the gate leaves
    // the rule as it was.
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, description));
    if (gate == WriteGate::DryRun) return print(Outcome::dry_run(std::move(description)));
    // The request carries the audience and the requirement together, the same two values the
    // description was made from, so what was confirmed is what is sent.
    const api::UpdateHostingSiteAccessRequest body{audience, required};
    auto updated = client::call<HostingSiteAccessUpdate>(open.client, {open.company, args.environment}, {}, &body);
    if (!updated) return render_api_error(updated.error(), failure_format("the sign-in rule of {}", args.environment));
    // The description can be moved here because the gate has already read it and the dry-run
    // branch has returned.
    return print(Outcome::sent(context, std::move(description), std::move(*updated)));
}

// Collects the users page by page into one list before printing, so the output is not split by
// page and a failed page means no partial list is printed.
Status run_environment_site_users(platform::Context& context, const GlobalOptions& globals,
                                  const cli::environment::SiteUsersArgs& args) {
    using namespace environment_site_access;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingSiteIdentityAssignmentPageData list,
                walk_pages("environment site users", "the environment site users",
                           [&](std::int64_t page, std::int64_t per_page) {
                               return client::call<HostingSiteAccessUsersIndex>(
                                   open.client, {open.company, args.environment}, {page, per_page});
                           }));
    return print_site_users(context, globals, list);
}

// Takes a finished list and does not fetch, so any caller that has the users can print them in
// this form. JSON gets every item as a full record under "assignments"; text gets the shorter
// lines of render_site_users.
Status print_site_users(platform::Context& context, const GlobalOptions& globals,
                        const api::HostingSiteIdentityAssignmentPageData& list) {
    Json assignments = Json::array();
    for (const auto& item : list.items) assignments.push_back(json::to_json_value(item));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("site-users", "assignments", std::move(assignments)),
                             render_site_users(list));
}

Status run_site_user_invite(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::site_user::Invite& args) {
    using namespace environment_site_access;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    std::string address = lowercase_unicode(utf8::trim_white_space(args.email));
    // Tested after trimming, so an argument made only of spaces is refused as well, before an
    // invitation is described or sent.
    if (address.empty()) return make_unusable_failure("site-user invite needs --email.");
    // Formatted before the address is moved into the action on the next line; the other way round,
    // the sentence could lose the address.
    Text description = text::format("Invite {} to sign in.", address);
    return run_site_user_act(context, globals, open, args.environment, {Act::Invite, std::move(address)},
                             std::move(description));
}

// Works on an existing assignment and not on an address. The identifier is passed on as given,
// without the trimming and lowercasing that an invited address gets.
Status run_site_user_resend(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::site_user::Resend& args) {
    using namespace environment_site_access;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_site_user_act(context, globals, open, args.environment, {Act::Resend, args.assignment},
                             text::format("Resend the invitation to {}.", args.assignment));
}

Status run_site_user_refresh(platform::Context& context, const GlobalOptions& globals,
                             const cli::environment::site_user::Refresh& args) {
    using namespace environment_site_access;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The description is what the gate shows for confirmation, so it names the assignment and says
    // what the request will do.
    return run_site_user_act(context, globals, open, args.environment, {Act::Refresh, args.assignment},
                             text::format("Re-sync {}'s identity with the provider.", args.assignment));
}

Status run_site_user_remove(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::site_user::Remove& args) {
    using namespace environment_site_access;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The sentence states the consequence as well as the act, since it is what the user reads
    // before confirming the removal.
    return run_site_user_act(context, globals, open, args.environment, {Act::Remove, args.assignment},
                             text::format("Remove {}, which withdraws its access.", args.assignment));
}

}  // namespace harbrix
