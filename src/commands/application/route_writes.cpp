// `application route-add`, `route-remove` and `canonical`: the environment is read only once
// the write is confirmed, for the generation the change is made against. The route bodies are
// assembled as JSON and read back as the typed request, so an identifier that is no UUID is
// refused before anything is sent and every UUID goes out lower-case and hyphenated.

#include <string>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/application_writes.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/write_outcomes.hpp"
#include "commands/application/writes.hpp"
#include "commands/common/company_client.hpp"
#include "commands/environment/environment_calls.hpp"
#include "core/utf8.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace application_route_writes {
namespace {

using namespace operations;
using RoutePage = api::HostingApplicationRoutePageData;

// The three route commands all end in the same RoutePage outcome, so the choice of output mode
// from `globals.json` is made here once for them.
Status print_routes(platform::Context& context, const GlobalOptions& globals, const WriteOutcome<RoutePage>& outcome) {
    return print_route_write_outcome(context, output_mode(globals.json), outcome);
}

}  // namespace
}  // namespace application_route_writes

// What can be judged from the options alone is settled first; the action given to run_gated_write
// then reads the environment, builds the body and sends it. The action and the printer capture by
// reference, so `args`, `open`, `domain` and `canonical` have to outlive the gated call, as they
// do here.
Status run_application_route_add(platform::Context& context, const GlobalOptions& globals,
                                 const app_args::RouteAdd& args) {
    using namespace application_route_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Refused ahead of the gate, so an incomplete command is not put up for confirmation. This
    // tests for empty text and nothing more; whether the identifiers are UUIDs comes out later,
    // when the body is converted.
    if (args.source.empty() || args.target.empty() || args.path.empty()) {
        return make_unusable_failure("route-add needs --source, --target and --path.");
    }
    // An option not given and one of white space alone both end up empty here, and empty is the
    // mark that leaves `domainUuid` out of the body below.
    std::string domain = args.domain ? std::string(utf8::trim_white_space(*args.domain)) : std::string();
    const bool canonical = args.canonical == cli::OnOffSwitch::On;
    // With path /shop, source A, target B and canonical on, the description reads "Route /shop
    // from A to B as canonical."; with it off, the last two words drop out.
    return run_gated_write(
        context, globals,
        text::format("Route {} from {} to {}{}.", args.path, args.source, args.target, canonical ? " as canonical" : ""),
        [&]() -> Result<RoutePage> {
            // Reading the generation inside the action keeps it close to the write it belongs to;
            // read before the confirmation, it could be outdated by the time the request goes out.
            HARBRIX_TRY(api::HostingEnvironmentData environment,
                        fetch_environment(open.client, open.company, args.environment));
            json::Json value = json::Json::object();
            value["sourceWorkloadUuid"] = args.source;
            value["targetWorkloadUuid"] = args.target;
            value["path"] = args.path;
            value["canonical"] = canonical;
            value["desiredGeneration"] = environment.desiredGeneration;
            // The key is dropped rather than sent empty, since empty text would not convert to a
            // UUID.
            if (!domain.empty()) value["domainUuid"] = domain;
            auto body = api::convert_value_to_create_hosting_application_route_request(value);
            if (!body) {
                return make_unusable_failure(failure_format(
                    "--source and --target must be the uuids of workloads in this environment: {}",
                    body.failure().typed_message()));
            }
            // The path arguments come first, then the query, left empty here, then a pointer to
            // the body.
            auto answer = client::call<HostingApplicationRouteStore>(open.client, {open.company, args.environment}, {},
                                                                     &*body);
            if (!answer) {
                return render_api_error(answer.error(),
                                        failure_format("route {} in environment {}", args.path, args.environment));
            }
            return std::move(*answer);
        },
        [&](const WriteOutcome<RoutePage>& outcome) { return print_routes(context, globals, outcome); });
}

// The route is named in the request path and the generation is the body's single member, so there
// is no text to convert and the typed request is built directly.
Status run_application_route_remove(platform::Context& context, const GlobalOptions& globals,
                                    const app_args::RouteRemove& args) {
    using namespace application_route_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, text::format("Remove route {}.", args.route),
        [&]() -> Result<RoutePage> {
            HARBRIX_TRY(api::HostingEnvironmentData environment,
                        fetch_environment(open.client, open.company, args.environment));
            const api::RemoveHostingApplicationRouteRequest body{environment.desiredGeneration};
            auto answer = client::call<HostingApplicationRouteRemove>(
                open.client, {open.company, args.environment, args.route}, {}, &body);
            if (!answer) {
                return render_api_error(answer.error(),
                                        failure_format("route {} of environment {}", args.route, args.environment));
            }
            return std::move(*answer);
        },
        [&](const WriteOutcome<RoutePage>& outcome) { return print_routes(context, globals, outcome); });
}

// The application goes in the path and the chosen route in the body, unlike route-remove, where
// the route is part of the path. That is why this command goes through the JSON conversion again.
Status run_application_canonical(platform::Context& context, const GlobalOptions& globals,
                                 const app_args::Canonical& args) {
    using namespace application_route_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Make route {} this application's canonical address.", args.route),
        [&]() -> Result<RoutePage> {
            HARBRIX_TRY(api::HostingEnvironmentData environment,
                        fetch_environment(open.client, open.company, args.environment));
            json::Json value = json::Json::object();
            value["routeUuid"] = args.route;
            value["desiredGeneration"] = environment.desiredGeneration;
            // The conversion sits inside the action, so a malformed --route is reported after the
            // confirmation and the environment read, though still before the change is sent.
            auto body = api::convert_value_to_change_hosting_application_route_request(value);
            if (!body) {
                return make_unusable_failure(
                    failure_format("--route must be the uuid of a route: {}", body.failure().typed_message()));
            }
            auto answer = client::call<HostingApplicationRouteSelectCanonical>(
                open.client, {open.company, args.environment, args.uuid}, {}, &*body);
            if (!answer) {
                return render_api_error(answer.error(),
                                        failure_format("the canonical route of application {}", args.uuid));
            }
            return std::move(*answer);
        },
        [&](const WriteOutcome<RoutePage>& outcome) { return print_routes(context, globals, outcome); });
}

}  // namespace harbrix
