#include "commands/environment/scale.hpp"

#include <vector>

#include <fmt/format.h>

#include "commands/environment/environment_calls.hpp"
#include "commands/environment/status_text.hpp"
#include "commands/environment/update_request.hpp"
#include "commands/environment/write_outcomes.hpp"
#include "output/text.hpp"
#include "scope/company_scope.hpp"
#include "store/access.hpp"
#include "write/gate.hpp"

namespace harbrix {
namespace {

template <typename Resources>
std::string resources_text(const Resources& resources) {
    return render_resource_requests_and_limits(resources.cpuRequestMillicores,
                                               resources.cpuLimitMillicores,
                                               resources.memoryRequestMib, resources.memoryLimitMib);
}

// "Scale {name} (generation {n}):" and one line per workload: what it has, what it will have.
std::string describe_scale(const api::HostingEnvironmentData& environment,
                           const api::UpdateHostingEnvironmentRequest& request) {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("Scale {} (generation {}):", environment.name,
                                environment.desiredGeneration));
    for (const auto& workload : environment.workloads) {
        const std::string current = resources_text(workload.resources);
        std::string next = current;
        for (const auto& item : request.workloads) {
            if (item.name == workload.name) {
                next = resources_text(item.resources);
                break;
            }
        }
        lines.push_back(fmt::format(
            "  {}  {}  \u2192  {}{}{}", workload.name, current, next,
            next == current ? "  (unchanged)" : "",
            render_runtime_line(workload.runtimeVersion, workload.runtimeVersionEffective,
                                " (unchanged)")));
    }
    return fmt::format("{}", fmt::join(lines, "\n"));
}

// The write after its description: gated, then sent and answered with the environment.
template <typename Send>
Status finish_environment_write(platform::Context& context, const GlobalOptions& globals,
                                std::string description, Send&& send) {
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, description));
    const OutputMode mode = output_mode(globals.json);
    if (gate == WriteGate::DryRun) {
        return print_environment_create_write_outcome(
            context, mode, WriteOutcome<api::HostingEnvironmentData>::dry_run(std::move(description)));
    }
    HARBRIX_TRY(api::HostingEnvironmentData answer, send());
    return print_environment_create_write_outcome(
        context, mode,
        WriteOutcome<api::HostingEnvironmentData>::sent(std::move(description), std::move(answer)));
}

}  // namespace

Status run_environment_scale(platform::Context& context, const GlobalOptions& globals,
                             const cli::environment::ScaleEnvironmentArgs& args) {
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::string company, resolve_company_scope(context, globals, client));
    if (!args.cpu && !args.memory) return make_unusable_failure("Pass --cpu, --memory or both.");
    HARBRIX_TRY(api::HostingEnvironmentData environment, fetch_environment(client, company, args.uuid));
    HARBRIX_TRY(api::UpdateHostingEnvironmentRequest request,
                build_environment_update_request(environment, args.cpu, args.memory));
    return finish_environment_write(context, globals, describe_scale(environment, request), [&] {
        return update_environment(client, company, args.uuid, request,
                                  fmt::format("the scale of environment {}", args.uuid));
    });
}

Status run_environment_reconcile(platform::Context& context, const GlobalOptions& globals,
                                 const cli::environment::EnvironmentReconcileArgs& args) {
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::string company, resolve_company_scope(context, globals, client));
    HARBRIX_TRY(api::HostingEnvironmentData environment, fetch_environment(client, company, args.uuid));
    std::string description =
        fmt::format("Apply the recorded desired state for {} again (generation {}).", environment.name,
                    environment.desiredGeneration);
    return finish_environment_write(context, globals, std::move(description),
                                    [&] { return retry_environment(client, company, args.uuid); });
}

}  // namespace harbrix
