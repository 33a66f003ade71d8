#include "commands/application/deployment_reads.hpp"

#include <optional>
#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/application_deployment.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/deployment_text.hpp"
#include "commands/common/build_follow.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/deployment_read.hpp"
#include "commands/common/failure_explanation.hpp"
#include "commands/common/kind_answer.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {
namespace application_deployment_reads {
namespace {

void append(std::vector<std::string>& lines, std::vector<std::string> more) {
    for (auto& line : more) lines.push_back(std::move(line));
}

}  // namespace
}  // namespace application_deployment_reads

std::string render_application_deployment(const api::HostingDeploymentData& deployment, std::string_view company,
                                          std::string_view environment, std::string_view application) {
    using namespace application_deployment_reads;
    std::vector<std::string> lines{
        fmt::format("Application {}", inline_value(deployment.applicationUuid)),
        fmt::format("  auto deploy  {}", deployment.autoDeploy),
        fmt::format("  builds       {}", deployment.builds.size()),
        fmt::format("  sources      {}", deployment.availableSources.size()),
    };
    const api::HostingReleaseData* failed =
        deployment.requested && deployment.requested->status == "failed" ? &*deployment.requested : nullptr;
    if (failed != nullptr)
        lines.push_back(
            fmt::format("  requested    {} ({})", inline_value(failed->uuid), inline_value(failed->status)));
    if (deployment.interrupted) {
        lines.push_back(fmt::format("  interrupted  build {} ({})", inline_value(deployment.interrupted->uuid),
                                    inline_value(deployment.interrupted->status)));
    }
    if (failed != nullptr) {
        std::optional<std::string_view> reference;
        if (failed->buildUuid) {
            if (const auto* build = find_build_in_deployment(deployment.builds, *failed->buildUuid)) {
                reference = borrow_text(build->correlationId);
            }
        }
        auto task_output = render_release_task_output(*failed, reference);
        if (!task_output.empty()) {
            lines.push_back(fmt::format("Requested release {} did not become ready:", inline_value(failed->uuid)));
            append(lines, std::move(task_output));
        }
    }
    if (deployment.interrupted) {
        const auto& build = *deployment.interrupted;
        auto attempt = describe_build_attempt_output(build, company, environment, application);
        if (!attempt.empty()) {
            lines.push_back(
                fmt::format("Build {} (attempt {}) did not finish:", inline_value(build.uuid), build.attempt));
            append(lines, std::move(attempt));
        }
    }
    return fmt::format("{}", fmt::join(lines, "\n"));
}

std::string render_build_log(const api::HostingBuildLogData& log) {
    using namespace application_deployment_reads;
    std::vector<std::string> lines;
    if (log.error) lines.push_back(inline_value(format_build_output_notice(*log.error)));
    if (!log.available) {
        lines.push_back(fmt::format("Build {} log is not available: {}", inline_value(log.buildUuid),
                                    inline_value(log.detail.value_or("no reason given"))));
    }
    append(lines, render_failure_explanation(FailureExplanationView{.reason = borrow_text(log.failureReason),
                                                                    .failed_at = borrow_text(log.failureStage)}));
    if (log.available) {
        lines.push_back(log.contents && !log.contents->empty()
                            ? *log.contents
                            : fmt::format("Build {} reported an empty log.", inline_value(log.buildUuid)));
    }
    return fmt::format("{}", fmt::join(lines, "\n"));
}

Status run_application_deployment(platform::Context& context, const GlobalOptions& globals,
                                  const cli::application::Deployment& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingDeploymentData deployment,
                fetch_application_deployment(open.client, open.company, args.environment, args.uuid));
    return print_answer(context, output_mode(globals.json), json::to_json_value(deployment),
                        render_application_deployment(deployment, open.company, args.environment, args.uuid));
}

Status run_application_build_log(platform::Context& context, const GlobalOptions& globals,
                                 const cli::application::BuildLog& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto log = client::call<operations::HostingDeploymentBuildLog>(open.client,
                                                                   {open.company, args.environment, args.uuid, args.build});
    if (!log) return render_api_error(log.error(), fmt::format("the log for build {}", args.build));
    return print_answer(context, output_mode(globals.json),
                        make_kind_answer("build-log", "log", json::to_json_value(*log)),
                        render_build_log(*log));
}

}  // namespace harbrix
