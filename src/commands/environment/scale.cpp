/*
 * Changes an environment's CPU and memory, or applies its recorded desired state again. Both
 * commands fetch the environment first, because the description shown at the gate needs its name
 * and generation, and a scale also builds its request from the fetched workloads. The scale
 * request is built once and used for both the description and the update, so what is shown and
 * what is sent cannot drift apart. Both commands print through the same helper, which needs the
 * laid-out description again after the write.
 */
#include "commands/environment/scale.hpp"

#include <vector>

#include <fmt/format.h>

#include "commands/common/company_client.hpp"
#include "commands/environment/environment_calls.hpp"
#include "commands/environment/status_text.hpp"
#include "commands/environment/update_request.hpp"
#include "commands/environment/write_outcomes.hpp"
#include "output/resource_limits_text.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_scale {
namespace {

// Used for the fetched resources and for the requested ones, so both sides of the arrow have the
// same form and can be compared as text.
template <typename Resources>
std::string resources_text(const Resources& resources) {
    return render_resource_requests_and_limits(resources.cpuRequestMillicores,
                                               resources.cpuLimitMillicores,
                                               resources.memoryRequestMib, resources.memoryLimitMib);
}

// "Scale {name} (generation {n}):" and one line per workload: what it has, what it will have.
// Laid out of its own lines, the names the API gave inside them.
Text describe_scale(const api::HostingEnvironmentData& environment,
                    const api::UpdateHostingEnvironmentRequest& request) {
    std::vector<Text> lines;
    lines.push_back(text::format("Scale {} (generation {}):", environment.name, environment.desiredGeneration));
    for (const auto& workload : environment.workloads) {
        const std::string current = resources_text(workload.resources);
        // Starting from the current text means that a workload the request does not name is shown
        // as unchanged.
        std::string next = current;
        // Workloads are matched by name and not by position, and the first match wins.
        for (const auto& item : request.workloads) {
            if (item.name == workload.name) {
                next = resources_text(item.resources);
                break;
            }
        }
        // The unchanged mark compares the rendered texts: if both sides read the same, the mark is
        // added. The runtime part is given its own fixed " (unchanged)", whatever happens to the
        // resources.
        lines.push_back(text::format("  {}  {}  \u2192  {}{}{}", workload.name, current, next,
                                     next == current ? Text("  (unchanged)") : Text(),
                                     render_runtime_line(workload.runtimeVersion, workload.runtimeVersionEffective,
                                                         " (unchanged)")));
    }
    return text::join(lines, "\n");
}

Status print_environment_outcome(platform::Context& context, const GlobalOptions& globals,
                                 const WriteOutcome<api::HostingEnvironmentData>& outcome, const Text& description) {
    return print_environment_create_write_outcome(context, output_mode(globals.json), outcome, description);
}

}  // namespace
}  // namespace environment_scale

Status run_environment_scale(platform::Context& context, const GlobalOptions& globals,
                             const cli::environment::ScaleEnvironmentArgs& args) {
    using namespace environment_scale;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Named references, not a structured binding: the handlers' lambdas capture them, and
    // clang 14 cannot capture a binding.
    const ApiClient& client = open.client;
    const std::string& company = open.company;
    // Checked before the fetch, so a call without either option costs no environment request. One
    // option is enough, and the one left out is passed on unset.
    if (!args.cpu && !args.memory) return make_unusable_failure("Pass --cpu, --memory or both.");
    // The order matters: the request is derived from this fetched state, and the description then
    // compares the two.
    HARBRIX_TRY(api::HostingEnvironmentData environment, fetch_environment(client, company, args.uuid));
    HARBRIX_TRY(api::UpdateHostingEnvironmentRequest request,
                build_environment_update_request(environment, args.cpu, args.memory));
    // The description as the gate and --json take it is what a pipe gets of the laid-out one.
    const Text description = describe_scale(environment, request);
    // The description is passed without a move because the printing callback uses it again after
    // the write.
    return run_gated_write(
        context, globals, description,
        [&] {
            return update_environment(client, company, args.uuid, request,
                                      failure_format("the scale of environment {}", args.uuid));
        },
        [&](const auto& outcome) { return print_environment_outcome(context, globals, outcome, description); });
}

Status run_environment_reconcile(platform::Context& context, const GlobalOptions& globals,
                                 const cli::environment::EnvironmentReconcileArgs& args) {
    using namespace environment_scale;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const ApiClient& client = open.client;
    const std::string& company = open.company;
    // Fetched only for the name and generation in the description; the retry itself is given just
    // the company and the uuid.
    HARBRIX_TRY(api::HostingEnvironmentData environment, fetch_environment(client, company, args.uuid));
    const Text description = text::format("Apply the recorded desired state for {} again (generation {}).",
                                          environment.name, environment.desiredGeneration);
    // Nothing is built from the fetched state here, so the sending callback carries no request
    // body.
    return run_gated_write(
        context, globals,
        description, [&] { return retry_environment(client, company, args.uuid); },
        [&](const auto& outcome) { return print_environment_outcome(context, globals, outcome, description); });
}

}  // namespace harbrix
