// `access grants`, `access grant` and `access un-grant`: a login given to a company user, and
// taken back.

#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/access.hpp"
#include "api/render_error.hpp"
#include "cli/tree/access.hpp"
#include "commands/access/generation.hpp"
#include "commands/access/handlers.hpp"
#include "commands/access/outcomes.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace access_grants {
namespace {

using namespace operations;
using GrantOutcome = WriteOutcome<api::HostingAccessGrantMutationData>;

Text grants_text(const api::HostingAccessGrantPageData& page) {
    if (page.items.empty()) return "No logins are granted to anybody yet.";
    std::vector<Text> lines;
    // The lines are joined afterwards, so the text has no newline at its end.
    lines.push_back(text::format("Login grants ({}):", page.meta.total));
    for (const auto& grant : page.items) {
        lines.push_back(text::format("  {}  {} -> {}  {}", grant.uuid, grant.userEmail, grant.username, grant.status));
    }
    return text::join(lines, "\n");
}

}  // namespace
}  // namespace access_grants

// Fetches one page of grants and builds both the JSON and the text from it, so the two forms
// describe the same answer.
Status run_access_grants(platform::Context& context, const GlobalOptions& globals, const cli::access::Grants& args) {
    using namespace access_grants;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // One page, at the API's own page size: the heading's total tells when there are more.
    auto page = client::call<HostingAccessGrantIndex>(open.client, {open.company, args.environment});
    if (!page) return render_api_error(page.error(), failure_format("environment {} grants", args.environment));
    // Starting from an explicit array makes an empty page appear as [] in JSON, not as null.
    Json grants = Json::array();
    for (const auto& grant : page->items) grants.push_back(json::to_json_value(grant));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("grants", "grants", std::move(grants)),
                             grants_text(*page));
}

// Hands run_gated_write three parts: a description of the change, the step that performs it and
// the step that prints its outcome. Opening the client comes first, so a failure there ends the
// command before any of them is used.
Status run_access_grant(platform::Context& context, const GlobalOptions& globals, const cli::access::Grant& args) {
    using namespace access_grants;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    Text description =
        text::format("Grant user {} the login {} on this environment.", args.user, args.access_user);
    // Both lambdas capture by reference and use `open`, `args` and `globals`, so they are valid
    // only while this function is running.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingAccessGrantMutationData> {
            // Read inside the write step, so the generation is the one current when that step
            // runs, not when the description was composed.
            HARBRIX_TRY(std::int64_t generation, read_desired_generation(open.client, open.company, args.environment));
            Json value = Json::object();
            value["desiredGeneration"] = generation;
            value["userUuid"] = args.user;
            value["accessUserUuid"] = args.access_user;
            // The converter turns the loose JSON into the typed request and rejects ids of the
            // wrong form before anything is sent. The message names the two options because they
            // are the only values here that come from the user.
            auto body = api::convert_value_to_create_hosting_access_grant_request(value);
            if (!body) {
                return make_unusable_failure(
                    failure_format("--user and --access-user must be uuids: {}", body.failure().typed_message()));
            }
            // The braces after the path parts are empty because the generation travels in the
            // body; the withdrawal below has no body and passes it there instead.
            auto granted =
                client::call<HostingAccessGrantStore>(open.client, {open.company, args.environment}, {}, &*body);
            if (!granted) {
                // Names the login and the user, since no grant id exists yet to point to.
                return render_api_error(granted.error(),
                                        failure_format("the grant of {} to {}", args.access_user, args.user));
            }
            return std::move(*granted);
        },
        [&](const GrantOutcome& outcome) {
            // Granting and withdrawing return the same data type, so both commands share this
            // printer.
            return print_access_grant_write_outcome(context, output_mode(globals.json), outcome);
        });
}

// Follows the same three-part course as run_access_grant, but needs only the grant's id: neither
// the user nor the login is looked up.
Status run_access_un_grant(platform::Context& context, const GlobalOptions& globals,
                           const cli::access::UnGrant& args) {
    using namespace access_grants;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    Text description =
        text::format("Withdraw grant {}. The login stays; only this account's access to it ends.", args.grant);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingAccessGrantMutationData> {
            // As for a grant, the generation is read within the write step itself.
            HARBRIX_TRY(std::int64_t generation, read_desired_generation(open.client, open.company, args.environment));
            // The grant id is the third path part, after company and environment. No request body
            // is built, so there is no conversion that could fail before the call.
            auto withdrawn = client::call<HostingAccessGrantDestroy>(
                open.client, {open.company, args.environment, args.grant}, {generation});
            if (!withdrawn) {
                // The failure names both the grant and the environment, as an id given with the
                // wrong environment is otherwise hard to spot.
                return render_api_error(withdrawn.error(), failure_format("grant {} of {}", args.grant, args.environment));
            }
            return std::move(*withdrawn);
        },
        [&](const GrantOutcome& outcome) {
            return print_access_grant_write_outcome(context, output_mode(globals.json), outcome);
        });
}

}  // namespace harbrix
