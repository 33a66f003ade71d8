#pragma once
// Following one application's build until it finishes, then the release it makes until that
// release serves. The client never deploys along the way: it reads the whole deployment every
// 3 seconds on the context's clock, shows one status line a pass on standard error, and stops
// at the command's deadline with a message that says where things stood.
//
//   DeadlineRun run{context.clock, client, deadline};
//   BuildFollow follow{context, company, environment, application, label, deadline, indicator, run};
//   HARBRIX_TRY(auto built, wait_for_build_to_finish(follow, created, /*upload_kept=*/false));
//   HARBRIX_TRY(auto serving, wait_for_release_to_serve(follow, built, record_release));
//
// The pure pieces (finding the build and its release, the progress word, the finished-build
// text) take records already read and send nothing.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/client/api_client.hpp"
#include "clock/deadline.hpp"
#include "commands/common/deadline_run.hpp"
#include "core/result.hpp"
#include "model/applications/deployment.hpp"
#include "output/waiting.hpp"
#include "platform/io.hpp"

namespace harbrix {

// What a follow needs; everything is borrowed from the command, which outlives it. `label`
// names the application in status lines and failures; `application` is its identifier as the
// API paths and the suggested commands take it.
struct BuildFollow {
    platform::Context& context;
    std::string_view company;
    std::string_view environment;
    std::string_view application;
    std::string_view label;
    Deadline deadline;
    WaitingIndicator& indicator;
    // The run the reads go through, so that each is limited to the time left and one the
    // deadline cut ends the follow with its time-out.
    DeadlineRun& run;
    // A command that runs several follows under one deadline ends their pauses at it (marking
    // the run); a follow of its own sleeps the whole 3 seconds between reads.
    PollPause pause = PollPause::WholeInterval;
};

// The first of the list with that `uuid`, or null.
const api::HostingBuildData* find_build_in_deployment(const std::vector<api::HostingBuildData>& builds,
                                                      std::string_view uuid);
// The first release whose `buildUuid` is present and equal, or null.
const api::HostingReleaseData* find_release_of_build(const std::vector<api::HostingReleaseData>& releases,
                                                     std::string_view build_uuid);
// "succeeded", "failed", "cancelled" and "superseded", exactly; any other word is still going.
bool is_finished_build_status(std::string_view status);

// Nothing before the deadline; at or after it the Unusable failure "Application {label} was
// {state_word} when the command's time limit ran out. Read it with `...`."
Status check_follow_deadline(const BuildFollow& follow, std::string_view state_word);

// Where the followed release stands in a deployment just read: "will deploy when the current
// change finishes", "not running yet" or "waiting ({status} of {uuid})"; or the Refused failure
// of a release that failed, or of a candidate built ready that nothing will deploy.
Result<Text> describe_release_progress(const BuildFollow& follow, std::string_view release_uuid,
                                       std::string_view build_uuid, const api::HostingDeploymentData& deployment);

// "Build {} of application {} finished {}.", the build's explanation, then where its log is:
// with `upload_kept` the hint says the upload and the build are kept.
Text render_finished_build_failure(const BuildFollow& follow, std::string_view label,
                                   const api::HostingBuildData& build, bool upload_kept);

// One read of the deployment, failing as "the application's deployment".
Result<api::HostingDeploymentData> follow_setup_application_deployment(const BuildFollow& follow);

// Shows a status line through the indicator; a value from the API stays inside its row on a
// terminal.
void show_follow_status(BuildFollow& follow, Text line);

// Until the build the create call answered finishes. Gives the succeeded build as the
// deployment lists it (or as created, while it is not listed). A build that ends otherwise
// fails Refused, quoting the line its log singled out when the log can be read.
Result<api::HostingBuildData> wait_for_build_to_finish(BuildFollow& follow, const api::HostingBuildData& created,
                                                       bool upload_kept);

// Until the release of the succeeded build is the one running; gives it. `on_release_found`
// (may be empty) hears of the release once, as soon as the deployment lists it.
Result<api::HostingReleaseData> wait_for_release_to_serve(
    BuildFollow& follow, const api::HostingBuildData& build,
    const std::function<void(const api::HostingReleaseData&)>& on_release_found);

}  // namespace harbrix
