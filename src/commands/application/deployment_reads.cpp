/*
 * Prints what an application is running and what one of its builds wrote. The two commands fetch a
 * record through a company client and pass it to a renderer that builds a list of lines and joins
 * them with line breaks. The deployment text starts with counts and adds explanations only for a
 * failed requested release or an interrupted build. The log text puts notices and the failure
 * reason ahead of the log itself. JSON output carries the record and not these texts.
 */
#include "commands/application/deployment_reads.hpp"

#include <fmt/format.h>

#include <optional>
#include <vector>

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

namespace harbrix {
namespace application_deployment_reads {
namespace {

// Taken by value so the lines can be moved out of the temporary lists that the explanation helpers
// return.
void append(std::vector<Text>& lines, std::vector<Text> more) {
    for (auto& line : more) lines.push_back(std::move(line));
}

}  // namespace
}  // namespace application_deployment_reads

// Builds the summary first and the explanations after it, so the short facts stay together at the
// top. The company, environment and application are needed only to describe the interrupted
// build's output.
Text render_application_deployment(const api::HostingDeploymentData& deployment, std::string_view company,
                                   std::string_view environment, std::string_view application) {
    using namespace application_deployment_reads;
    std::vector<Text> lines{
        text::format("Application {}", deployment.applicationUuid),
        text::format("  auto deploy  {}", deployment.autoDeploy),
        text::format("  builds       {}", deployment.builds.size()),
        text::format("  sources      {}", deployment.availableSources.size()),
    };
    // Null unless a release was requested and its status is exactly "failed"; a requested release
    // in another state gets no line at all. The pointer refers into `deployment`, which outlives
    // this function.
    const api::HostingReleaseData* failed =
        deployment.requested && deployment.requested->status == "failed" ? &*deployment.requested : nullptr;
    if (failed != nullptr) lines.push_back(text::format("  requested    {} ({})", failed->uuid, failed->status));
    if (deployment.interrupted) {
        lines.push_back(
            text::format("  interrupted  build {} ({})", deployment.interrupted->uuid, deployment.interrupted->status));
    }
    if (failed != nullptr) {
        // The correlation id of the build behind the failed release. It stays empty when the
        // release names no build, when that build is not in the deployment's list, or when the
        // build has no id. The view borrows from `deployment`, so the build must not be copied
        // here.
        std::optional<std::string_view> reference;
        if (failed->buildUuid) {
            if (const auto* build = find_build_in_deployment(deployment.builds, *failed->buildUuid)) {
                reference = borrow_text(build->correlationId);
            }
        }
        auto task_output = render_release_task_output(*failed, reference);
        // The heading ends in a colon, so it is added only when there are lines to follow it. The
        // interrupted build below is treated the same way.
        if (!task_output.empty()) {
            lines.push_back(text::format("Requested release {} did not become ready:", failed->uuid));
            append(lines, std::move(task_output));
        }
    }
    if (deployment.interrupted) {
        const auto& build = *deployment.interrupted;
        // The addresses are passed along with the build because the description is specific to
        // this company, environment and application.
        auto attempt = describe_build_attempt_output(build, company, environment, application);
        if (!attempt.empty()) {
            lines.push_back(text::format("Build {} (attempt {}) did not finish:", build.uuid, build.attempt));
            append(lines, std::move(attempt));
        }
    }
    return text::join(lines, "\n");
}

// The log is the build's own output: its line breaks are its content.
Text render_build_log(const api::HostingBuildLogData& log) {
    using namespace application_deployment_reads;
    std::vector<Text> lines;
    // The notice comes first so that the line that matters is seen before a log that may be long.
    if (log.error) lines.push_back(format_build_output_notice(*log.error));
    // An unavailable log still goes on to the failure explanation below, so the reader learns why
    // the build failed even without its output.
    if (!log.available) {
        lines.push_back(
            text::format("Build {} log is not available: {}", log.buildUuid, log.detail.value_or("no reason given")));
    }
    // The reason and stage are borrowed views into `log`, used up within this call.
    append(lines, render_failure_explanation(FailureExplanationView{.reason = borrow_text(log.failureReason),
                                                                    .failed_at = borrow_text(log.failureStage)}));
    if (log.available) {
        // Missing contents and empty contents are treated alike once the log is available, and
        // both give the "empty log" sentence. Real contents are passed as a block to keep their
        // line breaks.
        lines.push_back(log.contents && !log.contents->empty()
                            ? Text::block(*log.contents)
                            : text::format("Build {} reported an empty log.", log.buildUuid));
    }
    return text::join(lines, "\n");
}

// Fetches the deployment and prints it. The fetch helper already returns a failure ready to pass
// on, so no API error is rendered here.
Status run_application_deployment(platform::Context& context, const GlobalOptions& globals,
                                  const cli::application::Deployment& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingDeploymentData deployment,
                fetch_application_deployment(open.client, open.company, args.environment, args.uuid));
    // The renderer gets the company resolved by the client, and the environment and application as
    // they were typed.
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(deployment),
                             render_application_deployment(deployment, open.company, args.environment, args.uuid));
}

// Reads one build's log; the build identifier is the fourth part of the path, after the
// application. A log that is unavailable is still a successful read and is explained by
// render_build_log, while a failed call is rendered as an error.
Status run_application_build_log(platform::Context& context, const GlobalOptions& globals,
                                 const cli::application::BuildLog& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto log = client::call<operations::HostingDeploymentBuildLog>(open.client,
                                                                   {open.company, args.environment, args.uuid, args.build});
    if (!log) return render_api_error(log.error(), failure_format("the log for build {}", args.build));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("build-log", "log", json::to_json_value(*log)),
                             render_build_log(*log));
}

}  // namespace harbrix
