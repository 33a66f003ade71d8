#pragma once
// Builds of an application: one attempt, its log and the step it failed at, the request that
// starts one, and why something failed, told for the user: the cause, who acts next, what to do
// and whether a retry can help (releases and an environment's reconcile status carry that too).
// Times are the API's text, not parsed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/record.hpp"
#include "model/shared/words.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// The causes are the build failure reasons, word for word and in the same order; "unclassified"
// is an ordinary cause, and an unlisted word is refused rather than mapped to it.
using HostingFailureExplanationCause = BuildFailureReason;

enum class HostingFailureExplanationOwner : std::uint8_t { client, platform };
constexpr auto wire_words(HostingFailureExplanationOwner) {
    return json::words("client", "platform");
}

struct HostingFailureExplanationData {
    HostingFailureExplanationCause cause = HostingFailureExplanationCause::unclassified;
    std::string message;
    std::optional<std::string> nextAction;
    HostingFailureExplanationOwner owner = HostingFailureExplanationOwner::platform;
    bool retryable = false;
    friend bool operator==(const HostingFailureExplanationData&,
                           const HostingFailureExplanationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingFailureExplanationData, (),
                      (cause, message, nextAction, owner, retryable))

// "candidate" keeps the release from deploying itself.
enum class HostingBuildDeployMode : std::uint8_t { candidate, deploy_when_built };
constexpr auto wire_words(HostingBuildDeployMode) {
    return json::words("candidate", "deploy-when-built");
}

// `sourceKind` and `status` are the API's words, any text accepted.
struct HostingBuildData {
    std::optional<std::string> artifactDigest;
    std::int64_t attempt = 0;
    std::optional<std::string> bundleDigest;
    std::optional<std::string> correlationId;  // the reference to quote to support
    HostingBuildDeployMode deployMode = HostingBuildDeployMode::candidate;
    std::optional<HostingFailureExplanationData> explanation;
    std::optional<std::string> failureReason;
    std::optional<std::string> failureStage;
    std::optional<std::string> finishedAt;
    std::optional<std::string> queuedAt;
    std::optional<std::string> recipeDigest;
    std::optional<std::string> runtimeImage;
    std::optional<std::string> sourceBranch;
    std::optional<std::string> sourceCommitSha;
    std::string sourceKind;
    std::optional<std::string> startedAt;
    std::string status;
    std::optional<std::string> toolchainDigest;
    std::string uuid;
    friend bool operator==(const HostingBuildData&, const HostingBuildData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingBuildData, (),
                      (artifactDigest, attempt, bundleDigest, correlationId, deployMode,
                       explanation, failureReason, failureStage, finishedAt, queuedAt,
                       recipeDigest, runtimeImage, sourceBranch, sourceCommitSha, sourceKind,
                       startedAt, status, toolchainDigest, uuid))

// `line` is the API's text, not a number.
struct HostingBuildErrorData {
    std::string line;
    std::string step;
    friend bool operator==(const HostingBuildErrorData&, const HostingBuildErrorData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingBuildErrorData, (), (line, step))

// Without a log to give, `available` is false and `detail` says why.
struct HostingBuildLogData {
    std::int64_t attempt = 0;
    bool available = false;
    std::string buildUuid;
    std::optional<std::string> contents;
    std::optional<std::string> detail;
    std::optional<HostingBuildErrorData> error;
    std::optional<std::string> failureReason;
    std::optional<std::string> failureStage;
    std::string status;
    bool truncated = false;  // `contents` holds only the beginning of the log
    friend bool operator==(const HostingBuildLogData&, const HostingBuildLogData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingBuildLogData, (),
                      (attempt, available, buildUuid, contents, detail, error, failureReason,
                       failureStage, status, truncated))

// What to build from and how the result deploys. Commands assemble it as a JSON value, so a
// short array form leaves the members past its end empty; empty members are not sent.
struct RequestHostingBuildRequest {
    json::Defaulted<std::optional<HostingBuildDeployMode>> deployMode;
    json::Defaulted<std::optional<std::string>> idempotencyKey;
    json::Defaulted<std::optional<json::Uuid>> repositorySelectionUuid;
    json::Defaulted<std::optional<json::Uuid>> sourceUploadUuid;
    json::Defaulted<std::optional<json::Uuid>> sshSourceUuid;
    friend bool operator==(const RequestHostingBuildRequest&, const RequestHostingBuildRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RequestHostingBuildRequest, (),
                      (deployMode, idempotencyKey, repositorySelectionUuid, sourceUploadUuid,
                       sshSourceUuid))

// The failure's message is the first rule the value broke.
Result<RequestHostingBuildRequest> convert_value_to_request_hosting_build_request(const json::Json& value);

}  // namespace harbrix::api
