#include "commands/environment/setup_delivery.hpp"

#include <chrono>
#include <filesystem>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/client/paths.hpp"
#include "api/operations/application_deployment.hpp"
#include "api/render_error.hpp"
#include "commands/common/build_follow.hpp"
#include "http/multipart.hpp"
#include "http/upload.hpp"
#include "model/applications/builds.hpp"
#include "model/applications/source_uploads.hpp"
#include "output/json.hpp"
#include "output/terminal_text.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kUploadSubject = "the application's staged source upload";
constexpr std::size_t kErrorBodyKept = 8192;
// An upload that moves may take what time the run has left; one that cannot connect, or stands
// still, fails as soon as an ordinary request would.
constexpr std::chrono::seconds kUploadConnect{30};
constexpr std::chrono::seconds kUploadStall{30};

// The transport's outcome of a streamed upload as the call failures every request renders.
std::variant<http::Response, ApiCallFailure> to_call_outcome(http::Outcome outcome) {
    if (auto* response = std::get_if<http::Response>(&outcome)) return std::move(*response);
    const auto& error = std::get<http::Error>(outcome);
    switch (error.kind) {
        case http::ErrorKind::Refused:
            return ApiCallFailure{NoAnswer{NoAnswerCause::RefusedLocally, error.message}};
        case http::ErrorKind::TimedOut:
            return ApiCallFailure{NoAnswer{NoAnswerCause::TimedOut, error.message}};
        case http::ErrorKind::BodyTooLarge:
            return ApiCallFailure{NoAnswer{NoAnswerCause::BodyTooLarge, error.message}};
        case http::ErrorKind::ReadFailed:
            if (error.answer_started && (error.status < 200 || error.status > 299)) {
                // A refusal whose body broke off is still a refusal.
                return ApiCallFailure{Answered{error.status, {}, {}, {}, std::nullopt}};
            }
            return ApiCallFailure{NoAnswer{NoAnswerCause::ReadFailed, error.message}};
        case http::ErrorKind::SendFailed:
            break;
    }
    return ApiCallFailure{NoAnswer{NoAnswerCause::SendFailed, error.message}};
}

// The archive streamed from disk as the form's one part, "archive"; only 201 is an upload.
Result<api::HostingSourceUploadData> upload_source(DeliveryContext& delivery, const SetupApplication& application,
                                                   const PackagedSource& source) {
    for (std::string_view segment : {delivery.company, delivery.environment, std::string_view(application.application)}) {
        if (auto problem = path_segment_problem(segment)) return render_refused_locally(kUploadSubject, *problem);
    }
    HARBRIX_TRY(http::FormPart part, open_upload_part(source.upload, "archive"));
    std::vector<http::FormPart> parts;
    parts.push_back(std::move(part));
    http::MultipartBody form(std::move(parts));

    const ApiClient& client = delivery.client;
    http::Request request;
    request.method = "POST";
    request.url = fmt::format("{}/c/{}/hosting/environments/{}/applications/{}/source/uploads",
                              trim_trailing_slashes(client.base_url), percent_encode_path_segment(delivery.company),
                              percent_encode_path_segment(delivery.environment),
                              percent_encode_path_segment(application.application));
    if (client.token) request.headers.emplace_back("authorization", "Bearer " + *client.token);
    request.headers.emplace_back("accept", "application/json");
    request.headers.emplace_back("content-type", form.content_type());

    const http::StreamLimits limits = delivery.run.upload_limits(kUploadConnect, kUploadStall);
    auto outcome = to_call_outcome(http::send_upload(request, form, limits, client.body_limit, kErrorBodyKept));
    if (auto* failed = std::get_if<ApiCallFailure>(&outcome)) {
        CommandFailure failure = render_api_error(*failed, kUploadSubject);
        delivery.run.note(failure);
        return failure;
    }
    auto& response = std::get<http::Response>(outcome);
    if (response.status != 201) {
        std::optional<std::string> reason;
        if (response.status >= 200 && response.status <= 299) {
            reason = fmt::format("unexpected successful status {}; generated return type selects `201`",
                                 response.status);
        }
        return render_api_error(ApiCallFailure{client::answered(std::move(response), std::move(reason))},
                                kUploadSubject);
    }
    auto upload = api::parse_hosting_source_upload_data(response.body);
    if (!upload) {
        std::string reason = upload.failure().message;
        return render_api_error(ApiCallFailure{client::answered(std::move(response), std::move(reason))},
                                kUploadSubject);
    }
    return std::move(*upload);
}

Result<api::RequestHostingBuildRequest> build_request_for(const api::HostingSourceUploadData& upload) {
    Json members = Json::object();
    members["sourceUploadUuid"] = upload.uuid;
    members["idempotencyKey"] = "setup-" + upload.uuid;
    members["deployMode"] = "deploy-when-built";
    auto request = api::convert_value_to_request_hosting_build_request(members);
    if (!request) {
        return make_unusable_failure(
            fmt::format("Cannot prepare build for upload {}: {}", upload.uuid, request.failure().message));
    }
    return request;
}

Result<api::HostingBuildData> request_build(DeliveryContext& delivery, const SetupApplication& application,
                                            const api::HostingSourceUploadData& upload,
                                            const api::RequestHostingBuildRequest& request) {
    auto build = client::call<operations::HostingDeploymentStore>(
        delivery.run.client(), {delivery.company, delivery.environment, application.application}, {}, &request);
    if (!build) {
        CommandFailure failure = render_api_error(build.error(), fmt::format("a build from upload {}", upload.uuid));
        delivery.run.note(failure);
        return failure;
    }
    return std::move(*build);
}

}  // namespace

void show_setup_status(platform::Context& context, WaitingIndicator& indicator, std::string_view line) {
    update_waiting_status(indicator, context.err.is_terminal() ? strip_terminal_controls(line) : std::string(line));
}

Result<SetupDeliveredApplication> run_application_setup_step(
    DeliveryContext& delivery, const SetupApplication& application, const PackagedSource& source,
    std::optional<SetupApplicationInProgress>& progress, bool kept) {
    BuildFollow follow{delivery.context,     delivery.client,           delivery.company,
                       delivery.environment, application.application,   application.label,
                       delivery.run.deadline(), delivery.indicator,     &delivery.run};
    HARBRIX_CHECK(check_follow_deadline(follow, "waiting to upload its source"));
    std::uint64_t size = 0;
    std::error_code error;
    if (auto measured = std::filesystem::file_size(source.upload.path, error); !error) size = measured;
    show_setup_status(delivery.context, delivery.indicator,
                      fmt::format("{}: uploading {} ({})", application.label, source.file_name, format_byte_size(size)));

    HARBRIX_TRY(api::HostingSourceUploadData upload, upload_source(delivery, application, source));
    show_setup_status(delivery.context, delivery.indicator,
                      fmt::format("{}: upload {} reviewed ({} file(s), root {}), building", application.label,
                                  upload.uuid, upload.fileCount,
                                  upload.detectedRoot.empty() ? std::string("the archive's own") : upload.detectedRoot));
    progress = SetupApplicationInProgress{application.label, application.application, upload.uuid, std::nullopt,
                                          std::nullopt};

    HARBRIX_TRY(api::RequestHostingBuildRequest request, build_request_for(upload));
    HARBRIX_CHECK(check_follow_deadline(follow, "waiting to queue its build"));
    HARBRIX_TRY(api::HostingBuildData created, request_build(delivery, application, upload, request));
    progress->build = created.uuid;

    HARBRIX_TRY(api::HostingBuildData built, wait_for_build_to_finish(follow, created, kept));
    HARBRIX_TRY(api::HostingReleaseData serving,
                wait_for_release_to_serve(follow, created, [&](const api::HostingReleaseData& release) {
                    if (progress) progress->release = release.uuid;
                }));
    return SetupDeliveredApplication{application.label, application.application, upload.uuid, created.uuid,
                                     serving.uuid,      built.status,            serving.status};
}

}  // namespace harbrix
