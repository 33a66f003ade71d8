/*
 * Follows an application's build until it finishes and then its release until it serves, by
 * reading the deployment repeatedly. Both waits run through one polling wrapper, whose step
 * returns an empty optional to keep waiting, a value to finish, or a failure. The release wait has
 * two stages: find the release that names the build, then watch until that release is the running
 * one. Progress goes to the follow's indicator, and a wait that runs out of time fails with words
 * saying where the application stood.
 */
#include "commands/common/build_follow.hpp"

#include <chrono>
#include <utility>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/application_deployment.hpp"
#include "api/render_error.hpp"
#include "commands/common/failure_explanation.hpp"
#include "output/failure_text.hpp"

namespace harbrix {
namespace common_build_follow {
namespace {

constexpr std::chrono::seconds kPause{3};

// These words complete the sentence "Application … was … when the command's time limit ran out",
// so they have to read well after "was".
constexpr std::string_view kStillBuilding = "still building";
constexpr std::string_view kWaitingForRelease = "waiting for its release";
constexpr std::string_view kNotServing = "not serving yet";

Text read_deployment_hint(const BuildFollow& follow) {
    return text::format("Read it with `harbrix application deployment {} {} --company {}`.", follow.environment,
                       follow.application, follow.company);
}

// The line the build's log singled out, when the log can be read and has one. Any failure of
// the read is dropped: the finished build is the news, not the log. Past the deadline it is
// not sent at all.
std::optional<Text> read_build_output_notice(const BuildFollow& follow, std::string_view build) {
    if (!follow.run.may_start_request()) return std::nullopt;
    auto log = client::call<operations::HostingDeploymentBuildLog>(
        follow.run.client(), {follow.company, follow.environment, follow.application, build});
    // A log that was read but singled out no line counts the same as one that could not be read.
    if (!log || !log->error) return std::nullopt;
    return format_build_output_notice(*log->error);
}

CommandFailure follow_out_of_time(const BuildFollow& follow, std::string_view state_word) {
    return make_unusable_failure(text::format(
        "Application {} was {} when the command's time limit ran out. Read it with `harbrix application "
        "deployment {} {} --company {}`.",
        follow.label, state_word, follow.environment, follow.application, follow.company));
}

// Polls the deployment with the one loop, 3 seconds between reads. Once the deadline ends the
// wait, at a pause or by cutting a read short, the failure says where the application stood.
template <class T, class Step>
Result<T> follow_until(const BuildFollow& follow, std::string_view state_word, Step&& step) {
    Result<std::optional<T>> seen = follow.run.poll<T>(PollPace{kPause, follow.pause}, step);
    // A read cut short by the deadline surfaces as an ordinary failure, so the run is asked
    // whether time ran out; if it did, the timeout message replaces the less helpful read error.
    if (!seen) return follow.run.ran_out() ? follow_out_of_time(follow, state_word) : seen.failure();
    if (*seen) return std::move(**seen);
    // An empty result without a failure means that polling stopped before the step produced a
    // value.
    return follow_out_of_time(follow, state_word);
}

}  // namespace
}  // namespace common_build_follow

// The pointer refers into the caller's vector, so it is valid only while that vector lives
// unchanged; null means that no build has this uuid.
const api::HostingBuildData* find_build_in_deployment(const std::vector<api::HostingBuildData>& builds,
                                                      std::string_view uuid) {
    for (const auto& build : builds) {
        if (build.uuid == uuid) return &build;
    }
    return nullptr;
}

const api::HostingReleaseData* find_release_of_build(const std::vector<api::HostingReleaseData>& releases,
                                                     std::string_view build_uuid) {
    for (const auto& release : releases) {
        if (release.buildUuid && *release.buildUuid == build_uuid) return &release;
    }
    return nullptr;
}

// A status outside these four words counts as unfinished, so a new final status must be added here
// or the wait runs on to its deadline.
bool is_finished_build_status(std::string_view status) {
    return status == "succeeded" || status == "failed" || status == "cancelled" || status == "superseded";
}

// Looks at the clock alone and sends no request; the state word goes into the timeout failure.
Status check_follow_deadline(const BuildFollow& follow, std::string_view state_word) {
    using namespace common_build_follow;
    if (!follow.deadline.passed(follow.context.clock)) return ok_status();
    return follow_out_of_time(follow, state_word);
}

// The order of the tests decides the answer. A failed release and an undeployed candidate are
// returned as failures, because waiting longer would not make them serve; the other cases give a
// phrase that the caller prints after the release's uuid. A release not in the list falls through
// to whatever is running.
Result<Text> describe_release_progress(const BuildFollow& follow, std::string_view release_uuid,
                                              std::string_view build_uuid,
                                              const api::HostingDeploymentData& deployment) {
    using namespace common_build_follow;
    const api::HostingReleaseData* release = nullptr;
    for (const auto& candidate : deployment.releases) {
        if (candidate.uuid == release_uuid) {
            release = &candidate;
            break;
        }
    }
    if (release != nullptr && release->status == "failed") {
        std::vector<Text> lines{
            text::format("Release {} of application {} did not become ready.", release->uuid, follow.label)};
        for (Text& line : render_release_task_output(*release, std::nullopt)) lines.push_back(std::move(line));
        lines.push_back(read_deployment_hint(follow));
        return make_refused_failure(text::join(lines, "\n"));
    }
    // Tested before the candidate case, so a release already queued to deploy is not reported as
    // one the user must deploy by hand.
    if (release != nullptr && release->deployWaiting) return Text("will deploy when the current change finishes");
    const api::HostingBuildData* build = find_build_in_deployment(deployment.builds, build_uuid);
    // A ready release is refused only if its build was made in candidate mode; with another mode
    // it falls through and the wait goes on.
    if (release != nullptr && release->status == "ready" && build != nullptr &&
        build->deployMode == api::HostingBuildDeployMode::candidate) {
        return make_refused_failure(text::format(
            "Release {} of application {} is built but was not deployed. Deploy it with `harbrix application "
            "deploy {} {} {} --company <slug> --confirm`.",
            release_uuid, follow.label, follow.environment, follow.application, release_uuid));
    }
    if (!deployment.running) return Text("not running yet");
    // The running release is often the previous one: while a new release is awaited and release
    // old-1 has status ready, this reads "waiting (ready of old-1)".
    return text::format("waiting ({} of {})", deployment.running->status, deployment.running->uuid);
}

Text render_finished_build_failure(const BuildFollow& follow, std::string_view label,
                                   const api::HostingBuildData& build, bool upload_kept) {
    std::vector<Text> lines{text::format("Build {} of application {} finished {}.", build.uuid, label, build.status)};
    for (Text& line : render_failure_explanation(make_failure_explanation_view(build))) lines.push_back(std::move(line));
    const std::string log_command =
        format_build_log_command(follow.company, follow.environment, follow.application, build.uuid);
    lines.push_back(upload_kept ? text::format("Read it with `{}`; its upload and build are kept.", log_command)
                                : text::format("Read the whole log with `{}`.", log_command));
    return text::join(lines, "\n");
}

Result<api::HostingDeploymentData> follow_setup_application_deployment(const BuildFollow& follow) {
    using namespace common_build_follow;
    auto deployment = client::call<operations::HostingDeploymentShow>(
        follow.run.client(), {follow.company, follow.environment, follow.application});
    if (!deployment) {
        CommandFailure failure = render_api_error(deployment.error(), "the application's deployment");
        // The run is told of the failure before it is returned, so this has to stay ahead of the
        // return.
        follow.run.note(failure);
        return failure;
    }
    return std::move(*deployment);
}

void show_follow_status(BuildFollow& follow, Text line) { update_waiting_status(follow.indicator, std::move(line)); }

// Success is the one final status that yields a build; the other three become a refusal carrying
// the build's explanation.
Result<api::HostingBuildData> wait_for_build_to_finish(BuildFollow& follow, const api::HostingBuildData& created,
                                                       bool upload_kept) {
    using namespace common_build_follow;
    return follow_until<api::HostingBuildData>(
        follow, kStillBuilding, [&]() -> Result<std::optional<api::HostingBuildData>> {
            HARBRIX_TRY(api::HostingDeploymentData deployment, follow_setup_application_deployment(follow));
            const api::HostingBuildData* listed = find_build_in_deployment(deployment.builds, created.uuid);
            // The build as created stands in while the deployment does not list it yet. A copy is
            // taken because the listed one belongs to this step's local deployment.
            api::HostingBuildData current = listed != nullptr ? *listed : created;
            if (!is_finished_build_status(current.status)) {
                show_follow_status(follow, text::format("{}: build {}", follow.label, current.status));
                return std::optional<api::HostingBuildData>();
            }
            if (current.status != "succeeded") {
                Text message = render_finished_build_failure(follow, follow.label, current, upload_kept);
                // The notice is put ahead of the explanation, and without one the message stands
                // unchanged.
                if (auto notice = read_build_output_notice(follow, current.uuid)) {
                    message = text::format("{}\n{}", *notice, message);
                }
                return make_refused_failure(message);
            }
            show_follow_status(follow, text::format("{}: build {} {}", follow.label, current.uuid, current.status));
            return std::optional(std::move(current));
        });
}

// The first stage keeps just the release's uuid, since the release's state has to be read afresh
// in the second. Each stage has its own state word for the timeout message.
Result<api::HostingReleaseData> wait_for_release_to_serve(
    BuildFollow& follow, const api::HostingBuildData& build,
    const std::function<void(const api::HostingReleaseData&)>& on_release_found) {
    using namespace common_build_follow;
    auto listed = follow_until<std::string>(follow, kWaitingForRelease, [&]() -> Result<std::optional<std::string>> {
        HARBRIX_TRY(api::HostingDeploymentData deployment, follow_setup_application_deployment(follow));
        if (const api::HostingReleaseData* release = find_release_of_build(deployment.releases, build.uuid)) {
            // The callback is optional, and calling an empty std::function would throw. It runs
            // before the uuid is returned, so the caller learns of the release before the wait for
            // serving begins.
            if (on_release_found) on_release_found(*release);
            return std::optional(release->uuid);
        }
        show_follow_status(follow, text::format("{}: build {}, waiting for its release", follow.label, build.status));
        return std::optional<std::string>();
    });
    if (!listed) return listed.failure();
    const std::string release_uuid = std::move(*listed);
    return follow_until<api::HostingReleaseData>(
        follow, kNotServing, [&]() -> Result<std::optional<api::HostingReleaseData>> {
            HARBRIX_TRY(api::HostingDeploymentData deployment, follow_setup_application_deployment(follow));
            const auto& running = deployment.running;
            // All three conditions matter: an older release may be the running one, and the right
            // release may be listed there before it actually runs.
            if (running && running->uuid == release_uuid && running->isRunning) {
                show_follow_status(
                    follow, text::format("{}: release {} {}, serving", follow.label, running->uuid, running->status));
                return std::optional(*running);
            }
            // A refusal from the progress check leaves the step here as a failure, so no status
            // line is shown for it.
            HARBRIX_TRY(Text progress, describe_release_progress(follow, release_uuid, build.uuid, deployment));
            show_follow_status(follow, text::format("{}: release {} {}", follow.label, release_uuid, progress));
            return std::optional<api::HostingReleaseData>();
        });
}

}  // namespace harbrix
