#pragma once
// Delivering one application of an environment setup: the packaged source streamed up as a
// staged upload, a build of that upload that deploys itself when built, and the follow of the
// build and its release until the release serves. Several applications of one run share the
// archive on disk and the run's deadline.

#include <optional>
#include <string>
#include <string_view>

#include "commands/common/deadline_run.hpp"
#include "commands/common/packaging.hpp"
#include "commands/environment/setup.hpp"
#include "core/result.hpp"
#include "output/waiting.hpp"
#include "platform/io.hpp"

namespace harbrix {

// What every application step of one run shares; all borrowed from the run.
struct DeliveryContext {
    platform::Context& context;
    const ApiClient& client;
    std::string_view company;
    std::string_view environment;
    DeadlineRun& run;
    WaitingIndicator& indicator;
};

// One application to deliver: `label` is its key in the document, `application` its workload.
struct SetupApplication {
    std::string label;
    std::string application;
};

// Uploads, builds and follows one application. `progress` is the run's record of the step under
// way: it is replaced once the upload is accepted and completed as the build and its release
// come to exist, so after a failure it says what this step left on the platform. `kept` words
// a failed build's hint as keeping the upload and the build.
Result<SetupDeliveredApplication> run_application_setup_step(
    DeliveryContext& delivery, const SetupApplication& application, const PackagedSource& source,
    std::optional<SetupApplicationInProgress>& progress, bool kept);

}  // namespace harbrix
