#pragma once
// Releases of an application: what a build produced and where it stands, the digests of its
// backend and frontend artifacts, what its release task printed, the container image it runs
// with its health probe and vulnerability scan, and the answer to an image preparation.
// The release's own times are the API's text; only the image's import and scan times are read
// as date-times.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/applications/builds.hpp"
#include "model/applications/words.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// A probe speaks the same protocols as a configured process on its port.
using HostingReleaseHttpProbeProtocol = ServiceProtocol;

// Every figure is read as sent: a negative port, threshold or delay included.
struct HostingReleaseHttpProbeData {
    std::string path;
    std::int64_t port = 0;
    HostingReleaseHttpProbeProtocol protocol = HostingReleaseHttpProbeProtocol::http;
    std::int64_t readinessFailureThreshold = 0;
    std::int64_t readinessInitialDelaySeconds = 0;
    std::int64_t readinessPeriodSeconds = 0;
    std::int64_t readinessTimeoutSeconds = 0;
    std::int64_t startupFailureThreshold = 0;
    std::int64_t startupInitialDelaySeconds = 0;
    std::int64_t startupPeriodSeconds = 0;
    std::int64_t startupTimeoutSeconds = 0;
    friend bool operator==(const HostingReleaseHttpProbeData&, const HostingReleaseHttpProbeData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingReleaseHttpProbeData, (),
                      (path, port, protocol, readinessFailureThreshold,
                       readinessInitialDelaySeconds, readinessPeriodSeconds,
                       readinessTimeoutSeconds, startupFailureThreshold,
                       startupInitialDelaySeconds, startupPeriodSeconds, startupTimeoutSeconds))

// The image's numeric user and group.
struct HostingImageUserData {
    std::int64_t gid = 0;
    std::int64_t uid = 0;
    friend bool operator==(const HostingImageUserData&, const HostingImageUserData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingImageUserData, (), (gid, uid))

// Scanning runs apart from publication, so a scan may still be pending on a deployable image.
struct HostingReleaseImageScanData {
    std::optional<json::DateTime> completedAt;
    std::int64_t critical = 0;  // findings
    std::optional<json::DateTime> databaseUpdatedAt;
    std::int64_t high = 0;  // findings
    std::optional<std::string> scanner;
    std::optional<std::string> scannerVersion;
    std::string status;  // the API's word, any text accepted
    friend bool operator==(const HostingReleaseImageScanData&, const HostingReleaseImageScanData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingReleaseImageScanData, (),
                      (completedAt, critical, databaseUpdatedAt, high, scanner, scannerVersion,
                       status))

// Where the image was imported from and through which connection, its digest inside the
// platform and the name it is published under, and how it starts.
struct HostingReleaseImageData {
    std::string architecture;
    std::vector<std::string> command;
    std::string connectionUuid;
    std::int64_t connectionVersion = 0;
    std::vector<std::string> entrypoint;
    std::optional<HostingReleaseHttpProbeData> httpProbe;
    std::optional<HostingImageUserData> identity;
    std::optional<json::DateTime> importedAt;
    std::string internalDigest;
    std::string publicationImage;
    HostingReleaseImageScanData scan;
    std::string sourceDigest;
    std::string sourceHost;
    std::string sourceReference;
    std::string sourceRepository;
    std::optional<std::string> user;
    std::optional<std::string> workingDirectory;
    friend bool operator==(const HostingReleaseImageData&, const HostingReleaseImageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingReleaseImageData, (),
                      (architecture, command, connectionUuid, connectionVersion, entrypoint,
                       httpProbe, identity, importedAt, internalDigest, publicationImage, scan,
                       sourceDigest, sourceHost, sourceReference, sourceRepository, user,
                       workingDirectory))

enum class HostingReleaseArtifactSetCompatibility : std::uint8_t {
    paired,
    no_frontend_artifact,
    mismatched,
};
constexpr auto wire_words(HostingReleaseArtifactSetCompatibility) {
    return json::words("paired", "no_frontend_artifact", "mismatched");
}

// Whether the backend process and the frontend artifact belong together; `explanation` is a
// sentence, not a failure explanation.
struct HostingReleaseArtifactSetData {
    std::optional<std::string> backendProcessDigest;
    HostingReleaseArtifactSetCompatibility compatibility = HostingReleaseArtifactSetCompatibility::paired;
    std::string explanation;
    std::optional<std::string> frontendArtifactDigest;
    std::optional<std::string> frontendBuiltForDigest;
    std::string releaseUuid;
    friend bool operator==(const HostingReleaseArtifactSetData&,
                           const HostingReleaseArtifactSetData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingReleaseArtifactSetData, (),
                      (backendProcessDigest, compatibility, explanation, frontendArtifactDigest,
                       frontendBuiltForDigest, releaseUuid))

// As much of a release task's output as was kept; when `truncated`, `contents` is its beginning.
struct HostingRetainedBuildLogData {
    std::string contents;
    bool truncated = false;
    friend bool operator==(const HostingRetainedBuildLogData&, const HostingRetainedBuildLogData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRetainedBuildLogData, (), (contents, truncated))

// `status` is the API's word, any text accepted; the program acts on "ready" and "failed".
struct HostingReleaseData {
    std::optional<std::string> activatedAt;
    HostingReleaseArtifactSetData artifacts;
    std::optional<std::string> buildUuid;
    std::optional<std::string> bundleDigest;
    std::optional<std::string> bundleDownloadUrl;
    std::optional<std::string> configurationRevisionUuid;
    bool deployWaiting = false;  // deploys once the current change finishes
    std::optional<std::string> deployingAt;
    std::optional<HostingFailureExplanationData> explanation;
    std::optional<std::string> failureReason;
    std::optional<HostingReleaseImageData> image;
    std::string imageDigest;
    bool isRequested = false;
    bool isRunning = false;
    std::optional<std::string> readyAt;
    std::optional<std::string> retiredAt;
    std::optional<std::string> runtimeImage;
    std::int64_t sequence = 0;
    std::optional<std::string> sourceBranch;
    std::optional<std::string> sourceCommitSha;
    std::string status;
    std::optional<std::string> supersededByUuid;
    std::optional<HostingRetainedBuildLogData> taskOutput;
    std::string uuid;
    friend bool operator==(const HostingReleaseData&, const HostingReleaseData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingReleaseData, (),
                      (activatedAt, artifacts, buildUuid, bundleDigest, bundleDownloadUrl,
                       configurationRevisionUuid, deployWaiting, deployingAt, explanation,
                       failureReason, image, imageDigest, isRequested, isRunning, readyAt,
                       retiredAt, runtimeImage, sequence, sourceBranch, sourceCommitSha, status,
                       supersededByUuid, taskOutput, uuid))

struct HostingReleasePrepareData {
    std::string releaseUuid;  // the release that will carry the prepared image
    std::optional<std::string> status;
    friend bool operator==(const HostingReleasePrepareData&, const HostingReleasePrepareData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingReleasePrepareData, (), (releaseUuid, status))

}  // namespace harbrix::api
