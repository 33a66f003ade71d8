/*
 * Creates an environment from a catalog package, either in one of the account's own companies or
 * for a client company through the platform route. The name, slug and slice flags are checked
 * first; then the route is chosen, the catalog is read on that route and the package is picked
 * from it. The chosen route also decides which request type is built and which create call sends
 * it. Description, sending and printing are handed to the gated write as a text and two callbacks.
 */
#include "commands/environment/create.hpp"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_create.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_lifecycle.hpp"
#include "commands/environment/create_request.hpp"
#include "commands/environment/environment_calls.hpp"
#include "commands/environment/write_outcomes.hpp"
#include "core/optional_text.hpp"
#include "scope/company_scope.hpp"
#include "store/access.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_create {
namespace {

using Catalog = std::vector<api::HostingEnvironmentPackageData>;

// Where the create goes. A client company is one this account holds no membership in, so its
// route asks the platform's own grant and never the company scope.
struct CreateRoute {
    // Selects the operation for both the catalog read and the create. When true, company holds the
    // value of --client; otherwise it holds the resolved company scope.
    bool platform = false;
    std::string company;
};

Result<CreateRoute> choose_route(platform::Context& context, const GlobalOptions& globals,
                                 const ApiClient& client, const std::optional<std::string>& client_flag) {
    if (auto client_company = trim_optional_owned_text(client_flag)) {
        // Naming both is refused, because either one alone would decide where the environment is
        // created.
        if (trim_optional_owned_text(globals.company)) {
            return make_unusable_failure("Pass --company or --client, not both.");
        }
        return CreateRoute{true, std::move(*client_company)};
    }
    // Reached only without a client company, so the platform route never resolves a company scope.
    HARBRIX_TRY(std::string company, resolve_company_scope(context, globals, client));
    return CreateRoute{false, std::move(company)};
}

// The two routes use different operations but yield the same list type, so the package choice
// after it need not know the route. Failures name the same subject on both.
Result<Catalog> read_catalog(const ApiClient& client, const CreateRoute& route) {
    constexpr char subject[] = "the environment catalog";
    if (route.platform) {
        auto answer = client::call<operations::HostingPlatformEnvironmentPackage>(client, {route.company});
        if (!answer) return render_api_error(answer.error(), subject);
        return std::move(*answer);
    }
    auto answer = client::call<operations::HostingEnvironmentPackagesIndex>(client, {route.company});
    if (!answer) return render_api_error(answer.error(), subject);
    return std::move(*answer);
}

Text describe_create(std::string_view name, std::string_view slug, const CreateRoute& route,
                     std::string_view package, std::string_view mode, const std::optional<ResourceSlice>& slice) {
    const Text where =
        route.platform
            ? text::format("for client {} through the platform route (this account holds no membership in it)",
                           route.company)
            : text::format("in company {} through the company's own route", route.company);
    std::vector<Text> lines;
    // Only the mode "test" changes the wording. For name "Shop", slug "shop", company "acme" and
    // package "small" in that mode, the line reads: Create protected test environment "Shop"
    // (shop) in company acme through the company's own route, with the small package.
    lines.push_back(text::format("Create {}environment \"{}\" ({}) {}, with the {} package.",
                                 mode == "test" ? Text("protected test ") : Text(), name, slug, where, package));
    if (slice) lines.push_back(Text::value(format_resource_slice_line(*slice)));
    lines.push_back(
        "  The platform chooses the placement from its own configuration: no cluster is sent or accepted, and");
    lines.push_back("  the package supplies the purchase and the composition, not the cluster or the namespace.");
    return text::join(lines, "\n");
}

}  // namespace
}  // namespace environment_create

Status run_environment_create(platform::Context& context, const GlobalOptions& globals,
                              const cli::environment::CreateEnvironmentArgs& args) {
    using namespace environment_create;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    // The trimmed name is used from here on: for the slug, the description and the request.
    const std::optional<std::string> name = trim_to_optional_text(args.name);
    if (!name) return make_unusable_failure("create needs --name.");
    HARBRIX_TRY(std::string slug, check_or_derive_environment_slug(args.slug, *name));
    // Read before the route and the catalog, so a bad slice flag fails without a catalog request.
    HARBRIX_TRY(std::optional<ResourceSlice> slice, read_resource_slice_flags(args.slice));
    HARBRIX_TRY(CreateRoute route, choose_route(context, globals, client, args.client));
    HARBRIX_TRY(Catalog catalog, read_catalog(client, route));
    // The choice needs the catalog of the chosen route, which is why the package flag is the last
    // one settled.
    HARBRIX_TRY(std::string package, choose_package(catalog, args.package));
    const std::string& mode = args.environment_mode;
    // Shared by the request builders and the create calls, so a failure names the slug on either
    // route.
    const FailureMessage subject = failure_format("the creation of environment {}", slug);
    // Both callbacks capture locals by reference, so they must run before this function returns.
    // The description is made up front, from the same values the request will carry.
    return run_gated_write(
        context, globals, describe_create(*name, slug, route, package, mode, slice),
        [&]() -> Result<api::HostingEnvironmentData> {
            // The request is built inside the callback, so a failure to build it shows up when the
            // write is run, not before the gate. The platform and company requests are separate
            // types, hence the two branches.
            if (route.platform) {
                HARBRIX_TRY(api::StorePlatformHostingEnvironmentRequest request,
                            build_platform_environment_create_request(*name, slug, package, mode, slice, subject));
                return create_client_environment(client, route.company, request, subject);
            }
            HARBRIX_TRY(api::CreateHostingEnvironmentRequest request,
                        build_environment_create_request(*name, slug, package, mode, slice, subject));
            return create_company_environment(client, route.company, request, subject);
        },
        [&](const auto& outcome) {
            return print_environment_create_write_outcome(context, output_mode(globals.json), outcome);
        });
}

}  // namespace harbrix
