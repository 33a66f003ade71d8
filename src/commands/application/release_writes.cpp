/*
 * Three commands that change what an application can run, each built the same way: open the
 * company client, describe the change, then hand a sending and a printing function to the gated
 * write. Deploy answers with a release, redeploy with a build and prepare-image with a release
 * still being prepared. The sending function turns an API error into a worded failure, and the
 * printing function gets the outcome whether or not the request was sent.
 */
#include "commands/application/release_writes.hpp"

#include <fmt/format.h>

#include <string_view>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/application_deployment.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/deployment_write_outcomes.hpp"
#include "commands/application/record_text.hpp"
#include "commands/application/release_text.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/failure_explanation.hpp"
#include "json/write_record.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace application_release_writes {
namespace {

using namespace operations;

// Shared by deploy and redeploy so that a failure names both ids the user typed, as in "release r1
// of application a1".
FailureMessage release_subject(std::string_view release, std::string_view application) {
    return failure_format("release {} of application {}", release, application);
}

}  // namespace
}  // namespace application_release_writes

Text render_deployed_release(const api::HostingReleaseData& release) {
    std::vector<Text> lines{
        text::format("  release {}  {}  running {}", release.uuid, release.status, release.isRunning ? "yes" : "no")};
    // Without this line "running no" could be taken for a refusal, when the deploy has been
    // accepted and is queued behind another change.
    if (release.deployWaiting) lines.push_back(Text("  will deploy when the current change finishes"));
    // This may add several lines or none. They are moved out of the returned list, which the loop
    // keeps alive until it ends.
    for (auto& line : render_release_task_output(release, std::nullopt)) lines.push_back(std::move(line));
    return text::join(lines, "\n");
}

// The text shown before sending is built from the arguments alone; the release is not read first,
// so an unknown id shows up only as a failure of the request itself.
Status run_application_deploy(platform::Context& context, const GlobalOptions& globals,
                              const cli::application::Deploy& args) {
    using namespace application_release_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Deploy release {} to application {}.", args.release, args.uuid),
        [&]() -> Result<api::HostingReleaseData> {
            // The path runs from company to environment, application and release. The last two are
            // both plain ids, so their order here is what keeps one from being taken for the
            // other.
            auto release = client::call<HostingDeploymentDeploy>(
                open.client, {open.company, args.environment, args.uuid, args.release});
            if (!release) return render_api_error(release.error(), release_subject(args.release, args.uuid));
            return std::move(*release);
        },
        [&](const WriteOutcome<api::HostingReleaseData>& outcome) {
            return print_write_outcome(context, output_mode(globals.json), outcome,
                                       json::to_json_value<api::HostingReleaseData>, render_deployed_release);
        });
}

// Takes a release but answers with a build, because rebuilding starts a new attempt and leaves the
// given release as it is.
Status run_application_redeploy(platform::Context& context, const GlobalOptions& globals,
                                const cli::application::Redeploy& args) {
    using namespace application_release_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Built before the gated write because the printing function needs it: the build outcome is
    // rendered together with the company, environment and application it belongs to.
    const BuildAddress address{open.company, args.environment, args.uuid};
    return run_gated_write(
        context, globals,
        text::format("Rebuild release {} of application {} forward from the source it recorded. The attempt becomes "
                     "a candidate; it does not deploy itself.",
                     args.release, args.uuid),
        [&]() -> Result<api::HostingBuildData> {
            auto build = client::call<HostingDeploymentRedeploy>(
                open.client, {open.company, args.environment, args.uuid, args.release});
            if (!build) return render_api_error(build.error(), release_subject(args.release, args.uuid));
            return std::move(*build);
        },
        [&](const WriteOutcome<api::HostingBuildData>& outcome) {
            // Unlike the other two commands, both the JSON and the text are built here before the
            // output mode picks one, since the text needs the address as well as the outcome.
            // carried_out() is passed separately because the finished answer no longer holds the
            // outcome.
            return print_answer(
                context, output_mode(globals.json),
                write_outcome_json(outcome, json::to_json_value<api::HostingBuildData>),
                render_build_write_outcome(outcome, address), outcome.carried_out());
        });
}

// No release is given, because the image comes from the application's own configuration. The
// release it leads to is known only from the answer, which is why failures are worded around the
// application's image.
Status run_application_prepare_image(platform::Context& context, const GlobalOptions& globals,
                                     const cli::application::PrepareImage& args) {
    using namespace application_release_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Prepare the image application {} declares: resolve its reference, import and verify it in "
                     "Hosting's store. It becomes deployable automatically after publication; vulnerability scanning "
                     "runs separately. Nothing is deployed by this command.",
                     args.uuid),
        [&]() -> Result<api::HostingReleasePrepareData> {
            auto prepared =
                client::call<HostingDeploymentPrepareImage>(open.client, {open.company, args.environment, args.uuid});
            if (!prepared) {
                return render_api_error(prepared.error(), failure_format("the image of application {}", args.uuid));
            }
            return std::move(*prepared);
        },
        [&](const WriteOutcome<api::HostingReleasePrepareData>& outcome) {
            return print_write_outcome(
                context, output_mode(globals.json), outcome, json::to_json_value<api::HostingReleasePrepareData>,
                [](const api::HostingReleasePrepareData& prepared) {
                    // The status may be absent or empty, and both are shown as "preparing", so the
                    // line does not end in a gap. The presence check must come first, since the
                    // second half dereferences the value.
                    const bool stated = prepared.status && !prepared.status->empty();
                    return text::format(
                        "  release {}  {}\n  Import and verification continue in the background. "
                        "Scanning does not delay readiness. Deploy the ready release; this command "
                        "deploys nothing.",
                        prepared.releaseUuid, stated ? Text::value(*prepared.status) : Text("preparing"));
                });
        });
}

}  // namespace harbrix
