#pragma once
// An environment's backups: the tracks the platform keeps, the copy into the company's own
// backup destination, the fresh backups a member asks for, and that destination itself. Times
// and identifiers hold the API's text unparsed; the free texts are the API's own words.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/shared/envelopes.hpp"
#include "model/storage/rotation_phase.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class BackupRequestStatus : std::uint8_t { running, completed, failed, pending, cancelled };
constexpr auto wire_words(BackupRequestStatus) {
    return json::words("running", "completed", "failed", "pending", "cancelled");
}

// The kind filter of the operator's list of the platform's own operations.
enum class PlatformOperationKind : std::uint8_t { reconcile, build, update, restore, backup };
constexpr auto wire_words(PlatformOperationKind) {
    return json::words("reconcile", "build", "update", "restore", "backup");
}

struct HostingBackupTrackData {
    std::optional<std::string> application;  // set on a track kept per application
    std::string detail;
    std::string kind;
    std::optional<std::string> lastAttemptAt;
    std::optional<std::string> lastSuccessAt;
    std::string name;
    std::optional<std::string> schedule;
    ProgressStatus state = ProgressStatus::pending;
    friend bool operator==(const HostingBackupTrackData&, const HostingBackupTrackData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingBackupTrackData, (),
                      (application, detail, kind, lastAttemptAt, lastSuccessAt, name, schedule,
                       state))

// `state` is the API's free text, not a word of any list.
struct HostingBackupDestinationCopyData {
    std::optional<std::string> attemptedAt;
    std::optional<std::int64_t> bytes;
    std::optional<std::string> completedAt;
    bool destinationArmed = false;  // copies are being written there
    bool destinationConfigured = false;
    std::optional<std::string> failure;
    std::optional<std::int64_t> objects;
    std::string state;
    friend bool operator==(const HostingBackupDestinationCopyData&,
                           const HostingBackupDestinationCopyData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingBackupDestinationCopyData, (),
                      (attemptedAt, bytes, completedAt, destinationArmed, destinationConfigured,
                       failure, objects, state))

struct HostingBackupStatusData {
    std::optional<HostingBackupDestinationCopyData> clientCopy;  // none: the platform's bucket only
    std::string environmentUuid;
    std::optional<std::string> lastSuccessAt;
    std::string recovery;
    std::vector<HostingBackupTrackData> tracks;
    friend bool operator==(const HostingBackupStatusData&, const HostingBackupStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingBackupStatusData, (),
                      (clientCopy, environmentUuid, lastSuccessAt, recovery, tracks))

// A fresh backup a member asked for; its own `status` is the only word on how it went.
struct HostingBackupRequestData {
    std::optional<std::string> completedAt;
    std::optional<std::string> failureReason;
    std::string requestedAt;
    BackupRequestStatus status = BackupRequestStatus::pending;
    std::string uuid;
    friend bool operator==(const HostingBackupRequestData&, const HostingBackupRequestData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingBackupRequestData, (),
                      (completedAt, failureReason, requestedAt, status, uuid))

// Not paged: a `meta` beside the list is read past.
struct HostingBackupRequestPageData {
    std::vector<HostingBackupRequestData> requests;
    friend bool operator==(const HostingBackupRequestPageData&,
                           const HostingBackupRequestPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingBackupRequestPageData, (), (requests))

// The company's own bucket for a second copy of its backups. The answer never carries the
// secret key or the whole access key id, only a hint to recognise the key by.
struct HostingBackupDestinationData {
    std::optional<std::string> accessKeyHint;
    bool armed = false;
    std::optional<std::string> bucket;
    bool configured = false;  // false: nothing else is recorded
    std::optional<std::string> endpoint;  // none: the default S3 endpoint
    std::optional<std::string> prefix;
    std::optional<std::string> region;
    std::optional<std::string> updatedAt;
    friend bool operator==(const HostingBackupDestinationData&,
                           const HostingBackupDestinationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingBackupDestinationData, (),
                      (accessKeyHint, armed, bucket, configured, endpoint, prefix, region, updatedAt))

// Records or replaces the company's destination. The secret key travels in this body only;
// `prefix` is sent as null when there is none.
// Carries the bucket's secret key, so no answer value is built from it and its failures stay
// quiet.
struct StoreHostingBackupDestinationRequest {
    static constexpr bool json_secret = true;
    std::string accessKeyId;
    bool armed = false;
    std::string bucket;
    std::string endpoint;
    json::Nullable<std::string> prefix;
    std::string region;
    std::string secretAccessKey;
    friend bool operator==(const StoreHostingBackupDestinationRequest&,
                           const StoreHostingBackupDestinationRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingBackupDestinationRequest, (),
                      (accessKeyId, armed, bucket, endpoint, prefix, region, secretAccessKey))

// The rotation of the password that protects an environment's file backups; it passes through
// the same phases as a bucket's key rotation.
struct HostingFileBackupRotationData {
    bool canRetry = false;
    bool canRotate = false;
    std::string message;
    bool pending = false;
    std::optional<StorageRotationPhase> phase;  // none before the first rotation
    std::optional<std::string> uuid;
    friend bool operator==(const HostingFileBackupRotationData&,
                           const HostingFileBackupRotationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingFileBackupRotationData, (),
                      (canRetry, canRotate, message, pending, phase, uuid))

// The `--kind` filter, from the value a command built; no position in failures.
Result<PlatformOperationKind> convert_value_to_platform_operation_kind(const json::Json& value);

}  // namespace harbrix::api
