/*
 * Takes one application from an archive on disk to a serving release, in a fixed order: upload,
 * build request, wait for the build, wait for the release. Each step uses what an earlier one
 * returned, so the first failure ends the work and goes back to the caller. The helpers send or
 * shape a single request each, while run_application_setup_step alone writes the caller's progress
 * record. A failed upload or build request is noted on the shared DeadlineRun before it is
 * returned, because the run has to know when its deadline was the cause.
 */
#include "commands/environment/setup_delivery.hpp"

#include <chrono>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "api/client/frame_form.hpp"
#include "api/operations/application_deployment.hpp"
#include "api/operations/application_sources.hpp"
#include "api/render_error.hpp"
#include "commands/common/build_follow.hpp"
#include "http/multipart.hpp"
#include "model/applications/builds.hpp"
#include "model/applications/source_uploads.hpp"
#include "output/byte_sizes.hpp"
#include "output/json.hpp"
#include "output/text.hpp"
#include "platform/files.hpp"

namespace harbrix {
namespace environment_setup_delivery {
namespace {

using namespace std::chrono_literals;

constexpr char kUploadSubject[] = "the application's staged source upload";
// An upload that moves may take what time the run has left; one that cannot connect, or stands
// still, fails as soon as an ordinary request would.
constexpr std::chrono::seconds kUploadConnect{30};
constexpr std::chrono::seconds kUploadStall{30};

// The archive streamed from disk as the form's one part, "archive"; only 201 is an upload.
Result<api::HostingSourceUploadData> upload_source(DeliveryContext& delivery, const SetupApplication& application,
                                                   const PackagedSource& source) {
    // The part is opened anew on each call, so several applications can send the same packaged
    // archive one after another.
    HARBRIX_TRY(http::FormPart part, open_upload_part(source.upload, "archive"));
    std::vector<http::FormPart> parts;
    // Moved in rather than given in braces, since an initializer list would copy the part.
    parts.push_back(std::move(part));
    http::MultipartBody form(std::move(parts));

    // Worked out per upload, because the time the run has left shrinks from one application to the
    // next.
    const http::StreamLimits limits = delivery.run.upload_limits(kUploadConnect, kUploadStall);
    auto upload = client::call_with_form<operations::HostingSourceUploadsStore>(
        delivery.client, {delivery.company, delivery.environment, application.application}, form, limits);
    if (!upload) {
        CommandFailure failure = render_api_error(upload.error(), kUploadSubject);
        delivery.run.note(failure);
        return failure;
    }
    return std::move(*upload);
}

// Goes through the JSON converter, so a value it rejects becomes a failure here, before a request
// is sent. The idempotency key depends on the upload alone: upload "u1" gives "setup-u1" every
// time, and a fresh upload gives a different key.
Result<api::RequestHostingBuildRequest> build_request_for(const api::HostingSourceUploadData& upload) {
    Json members = Json::object();
    members["sourceUploadUuid"] = upload.uuid;
    members["idempotencyKey"] = "setup-" + upload.uuid;
    members["deployMode"] = "deploy-when-built";
    auto request = api::convert_value_to_request_hosting_build_request(members);
    if (!request) {
        return make_unusable_failure(
            failure_format("Cannot prepare build for upload {}: {}", upload.uuid, request.failure().typed_message()));
    }
    return request;
}

// Uses the run's own client, unlike the upload, which takes the plain client together with
// explicit stream limits.
Result<api::HostingBuildData> request_build(DeliveryContext& delivery, const SetupApplication& application,
                                            const api::HostingSourceUploadData& upload,
                                            const api::RequestHostingBuildRequest& request) {
    auto build = client::call<operations::HostingDeploymentStore>(
        delivery.run.client(), {delivery.company, delivery.environment, application.application}, {}, &request);
    if (!build) {
        CommandFailure failure = render_api_error(build.error(), failure_format("a build from upload {}", upload.uuid));
        delivery.run.note(failure);
        return failure;
    }
    return std::move(*build);
}

}  // namespace
}  // namespace environment_setup_delivery

Result<SetupDeliveredApplication> run_application_setup_step(
    DeliveryContext& delivery, const SetupApplication& application, const PackagedSource& source,
    std::optional<SetupApplicationInProgress>& progress, bool kept) {
    using namespace environment_setup_delivery;
    // One follow serves both deadline checks and both waits below, so they share the same
    // deadline, indicator and run.
    BuildFollow follow{delivery.context,      delivery.company,   delivery.environment,
                       application.application, application.label,  delivery.run.deadline(),
                       delivery.indicator,    delivery.run,       PollPause::EndsAtDeadline};
    HARBRIX_CHECK(check_follow_deadline(follow, "waiting to upload its source"));
    // The size is only for the status line: if it can't be read, the line shows a size of 0 and
    // the upload still goes ahead.
    const std::uint64_t size = platform::regular_file_size(source.upload.path).value_or(0);
    update_waiting_status(delivery.indicator, text::format("{}: uploading {} ({})", application.label, source.file_name,
                                                           format_byte_size(size)));

    HARBRIX_TRY(api::HostingSourceUploadData upload, upload_source(delivery, application, source));
    update_waiting_status(delivery.indicator,
                          text::format("{}: upload {} reviewed ({} file(s), root {}), building", application.label,
                                       upload.uuid, upload.fileCount,
                                       upload.detectedRoot.empty() ? Text("the archive's own")
                                                                   : Text::value(upload.detectedRoot)));
    // Set only once the upload is accepted; a failed upload leaves the record as the caller passed
    // it. The two empty fields are the build and the release, filled in below.
    progress = SetupApplicationInProgress{application.label, application.application, upload.uuid, std::nullopt,
                                          std::nullopt};

    HARBRIX_TRY(api::RequestHostingBuildRequest request, build_request_for(upload));
    // Checked again because the upload may have used up the remaining time. Stopping here leaves
    // the upload on record without a build.
    HARBRIX_CHECK(check_follow_deadline(follow, "waiting to queue its build"));
    HARBRIX_TRY(api::HostingBuildData created, request_build(delivery, application, upload, request));
    // Recorded before the wait, so a build that fails or outlasts the deadline is still named in
    // the progress.
    progress->build = created.uuid;

    HARBRIX_TRY(api::HostingBuildData built, wait_for_build_to_finish(follow, created, kept));
    HARBRIX_TRY(api::HostingReleaseData serving,
                wait_for_release_to_serve(follow, created, [&](const api::HostingReleaseData& release) {
                    // Runs from inside the wait, so a release reported there stays on record even
                    // if it never comes to serve.
                    if (progress) progress->release = release.uuid;
                }));
    // The statuses come from the records the two waits returned; the one in `created` dates from
    // when the build was requested.
    return SetupDeliveredApplication{application.label, application.application, upload.uuid, created.uuid,
                                     serving.uuid,      built.status,            serving.status};
}

}  // namespace harbrix
