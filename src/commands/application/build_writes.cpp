/*
 * Starts a build of an application, retries or cancels an existing one, and can follow a new build
 * until its release is serving. run_application_build trims the options, describes the build and
 * makes the request, then goes either through run_gated_write or, with the wait option, through
 * wait_for_application_build; both send with send_build. Retry and cancel share run_build_act and
 * differ in the operation and the description. The company client is opened first in each command,
 * and a request that cannot be built is refused before the gate.
 */
#include "commands/application/build_writes.hpp"

#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "api/client/frame.hpp"
#include "api/operations/application_deployment.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "clock/deadline.hpp"
#include "commands/application/build_request.hpp"
#include "commands/application/deployment_write_outcomes.hpp"
#include "commands/common/build_follow.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/deadline_run.hpp"
#include "core/optional_text.hpp"
#include "output/waiting.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace application_build_writes {
namespace {

using namespace operations;

// The options as the command uses them: trimmed, and a blank one not given.
struct BuildOptions {
    std::optional<std::string> source;
    std::optional<std::string> source_upload;
    std::optional<std::string> ssh_source;
    std::optional<std::string> idempotency_key;
};

// Initialised by position, and all four fields have the same type, so a changed order in
// BuildOptions would still compile and send values under the wrong keys.
BuildOptions trimmed_options(const cli::application::ApplicationBuildArgs& args) {
    return {trim_optional_owned_text(args.source), trim_optional_owned_text(args.source_upload),
            trim_optional_owned_text(args.ssh_source), trim_optional_owned_text(args.idempotency_key)};
}

// Picks one source to name: a staged upload first, then an SSH source, then the selection. With
// none given it reads "generation source the bound selection", which stands for the application's
// recorded binding.
std::string source_phrase(const BuildOptions& options) {
    if (options.source_upload) return fmt::format("staged upload {}", *options.source_upload);
    if (options.ssh_source) return fmt::format("SSH source {}", *options.ssh_source);
    return fmt::format("generation source {}", options.source.value_or("the bound selection"));
}

// Ends without a newline, because the waiting variant appends another sentence to it.
Text build_description(std::string_view application, const BuildOptions& options) {
    return text::format(
        "Build application {} from its applied configuration, {}.\nThe source resolves to an exact commit or a "
        "measured archive digest; nothing here names a commit or an image.",
        application, source_phrase(options));
}

// The one place a build is sent, so the plain and the waiting command report an API error in the
// same words.
Result<api::HostingBuildData> send_build(const CompanyClient& open, const cli::application::ApplicationBuildArgs& args,
                                         const api::RequestHostingBuildRequest& request) {
    auto build = client::call<HostingDeploymentStore>(open.client, {open.company, args.environment, args.uuid}, {},
                                                      &request);
    if (!build) return render_api_error(build.error(), failure_format("a build of application {}", args.uuid));
    return std::move(*build);
}

// Holds uuids and statuses only, taken from the build and the release as they stood when the two
// waits ended.
Json build_wait_json(const api::HostingBuildData& build, const api::HostingReleaseData& release) {
    Json answer = Json::object();
    answer["kind"] = "build-wait";
    answer["buildUuid"] = build.uuid;
    answer["releaseUuid"] = release.uuid;
    answer["buildStatus"] = build.status;
    answer["releaseStatus"] = release.status;
    return answer;
}

// The gate first: a dry run or a refusal reads no clock and sends nothing.
Status wait_for_application_build(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                                  const cli::application::ApplicationBuildArgs& args,
                                  const api::RequestHostingBuildRequest& request, Text description) {
    const BuildAddress address{open.company, args.environment, args.uuid};
    const OutputMode mode = output_mode(globals.json);
    // Waiting also leads to a deployment, so the text shown at the gate is extended to cover it;
    // confirming the build text alone would hide that step.
    Text wait_description =
        text::format("{} Then wait for it and deploy its release once it succeeds.", description);
    // A refusal returns from here through the macro. Past the dry-run branch below, the write is
    // confirmed.
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, wait_description));
    if (gate == WriteGate::DryRun) {
        return print_build_write_outcome(
            context, mode, WriteOutcome<api::HostingBuildData>::dry_run(std::move(wait_description)), address);
    }
    // Checked before sending, so a timeout too large to represent does not leave a build started
    // that nobody follows. The clock runs from here: if sending takes 5 seconds, the waits have 5
    // seconds less.
    const std::optional<Deadline> deadline = Deadline::after(context.clock, args.timeout);
    if (!deadline) return make_unusable_failure("--timeout is too large.");
    HARBRIX_TRY(api::HostingBuildData created, send_build(open, args, request));

    WaitingIndicator indicator = create_waiting_indicator(context);
    start_waiting_indicator_thread(indicator);
    // The same deadline goes to the runner and to the follow, so the build and the release share
    // one allowance; time spent on the build is not given back to the release.
    DeadlineRun run{context.clock, open.client, *deadline};
    BuildFollow follow{context, open.company, args.environment, args.uuid, args.uuid, *deadline, indicator, run};
    show_follow_status(follow, text::format("{}: build {} queued", args.uuid, created.uuid));
    // The build already exists at this point. This function sends no cancel when a wait fails, so
    // a failure reported from here on does not mean that nothing was started.
    HARBRIX_TRY(api::HostingBuildData built, wait_for_build_to_finish(follow, created, /*upload_kept=*/false));
    // Takes the finished build from the first wait, not `created`, which still describes the build
    // as it was when queued.
    HARBRIX_TRY(api::HostingReleaseData serving, wait_for_release_to_serve(follow, built, {}));
    // Stopped before the answer is printed, so that the indicator's output does not mix with it.
    stop_waiting_indicator(indicator);
    return print_answer(
        context, mode, build_wait_json(built, serving),
        text::format("Build {} {}; release {} is serving.", built.uuid, built.status, serving.uuid),
        CarriedOut::Change);
}

// A write on one existing build, answered with the build as the platform then holds it.
template <class Op, class Args>
Status run_build_act(platform::Context& context, const GlobalOptions& globals, const Args& args,
                     Text description) {
    // Args must offer environment, uuid and build, and Op must take those after the company as its
    // path, with no request body. A new act on an existing build needs only an operation that fits
    // this shape.
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const BuildAddress address{open.company, args.environment, args.uuid};
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingBuildData> {
            auto build = client::call<Op>(open.client, {open.company, args.environment, args.uuid, args.build});
            if (!build) {
                return render_api_error(build.error(),
                                        failure_format("build {} of application {}", args.build, args.uuid));
            }
            return std::move(*build);
        },
        [&](const WriteOutcome<api::HostingBuildData>& outcome) {
            return print_build_write_outcome(context, output_mode(globals.json), outcome, address);
        });
}

}  // namespace
}  // namespace application_build_writes

Result<api::RequestHostingBuildRequest> build_request_from_options(const std::optional<std::string>& source,
                                                                   const std::optional<std::string>& source_upload,
                                                                   const std::optional<std::string>& ssh_source,
                                                                   const std::optional<std::string>& idempotency_key) {
    // Only the options given become keys, so an SSH source alone yields an object with just
    // sshSourceUuid, and no options yield an empty object. Callers pass trimmed options, since a
    // blank string would count as given here and be sent on to the conversion.
    Json body = Json::object();
    if (source) body["repositorySelectionUuid"] = *source;
    if (source_upload) body["sourceUploadUuid"] = *source_upload;
    if (ssh_source) body["sshSourceUuid"] = *ssh_source;
    if (idempotency_key) body["idempotencyKey"] = *idempotency_key;
    // The conversion does the validation; its own message is added to the refusal, so the user
    // sees which value was not accepted.
    auto request = api::convert_value_to_request_hosting_build_request(body);
    if (!request) {
        return make_unusable_failure(
            failure_format("the build source must name a source UUID: {}", request.failure().typed_message()));
    }
    return std::move(*request);
}

Status run_application_build(platform::Context& context, const GlobalOptions& globals,
                             const cli::application::ApplicationBuildArgs& args) {
    using namespace application_build_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const BuildOptions options = trimmed_options(args);
    Text description = build_description(args.uuid, options);
    // Made before the choice between waiting and not, so both paths refuse a malformed source
    // before their gate.
    HARBRIX_TRY(api::RequestHostingBuildRequest request,
                build_request_from_options(options.source, options.source_upload, options.ssh_source,
                                           options.idempotency_key));
    // This path passes a gate of its own, so it returns here and does not reach run_gated_write;
    // going through both would gate one write twice.
    if (args.wait) return wait_for_application_build(context, globals, open, args, request, std::move(description));
    const BuildAddress address{open.company, args.environment, args.uuid};
    // send_build runs only as the gated action, so a dry run ends with the description and sends
    // no build request.
    return run_gated_write(
        context, globals, std::move(description), [&] { return send_build(open, args, request); },
        [&](const WriteOutcome<api::HostingBuildData>& outcome) {
            return print_build_write_outcome(context, output_mode(globals.json), outcome, address);
        });
}

Status run_application_build_retry(platform::Context& context, const GlobalOptions& globals,
                                   const cli::application::BuildRetry& args) {
    using namespace application_build_writes;
    // The operation is chosen at compile time; the build to act on comes from args.build, which
    // run_build_act adds to the path and to any error text.
    return run_build_act<HostingDeploymentRetry>(context, globals, args, "Run this build again.");
}

Status run_application_build_cancel(platform::Context& context, const GlobalOptions& globals,
                                    const cli::application::BuildCancel& args) {
    using namespace application_build_writes;
    return run_build_act<HostingDeploymentCancel>(context, globals, args,
                                                  "Stop this build. A running build stops where it is.");
}

}  // namespace harbrix
