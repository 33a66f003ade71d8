#pragma once
// File imports: jobs that copy a folder of an old host into a folder of one of the company's
// environments, once or on a schedule, with an undo point, retries, a history of runs and
// events, and the counters of a copy in progress. Beside the job: the preview of an import not
// yet recorded, the conflict with an import already running, and the request that asks what a
// mirror would delete. Times are the API's text, not parsed; identifiers in answers are not
// checked.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/connections/file_import_schedule.hpp"
#include "model/connections/provider_connection.hpp"
#include "model/connections/provider_words.hpp"

namespace harbrix::api {

// `queued` and `running` are the states of a job in progress; a wait ends on any later word.
enum class FileImportState : std::uint8_t {
    queued,
    running,
    completed,
    completed_with_errors,
    failed,
    stopped,
    scheduled,
};
constexpr auto wire_words(FileImportState) {
    return json::words("queued", "running", "completed", "completed-with-errors", "failed", "stopped", "scheduled");
}

// `mirror` also deletes at the destination what the old host lacks, at most `maxDelete` a run;
// `mirror_preview` comes from the platform alone.
enum class FileImportMode : std::uint8_t { copy, mirror, mirror_preview };
constexpr auto wire_words(FileImportMode) { return json::words("copy", "mirror", "mirror-preview"); }

// The undo point's stage; whether an undo is possible now is `canUndo`.
enum class FileImportUndoPointState : std::uint8_t {
    creating,
    not_needed,
    ready,
    undoing,
    undone,
    undo_failed,
    expired,
};
constexpr auto wire_words(FileImportUndoPointState) {
    return json::words("creating", "not-needed", "ready", "undoing", "undone", "undo-failed", "expired");
}

enum class FileImportEventKind : std::uint8_t {
    queued,
    connecting,
    counted,
    transferring,
    limited,
    attempt_ended,
    resumed,
    finished,
    stopped,
    skipped,
    paused,
};
constexpr auto wire_words(FileImportEventKind) {
    return json::words("queued", "connecting", "counted", "transferring", "limited", "attempt-ended", "resumed",
                       "finished", "stopped", "skipped", "paused");
}

struct HostingFileImportUndoPointData {
    bool canUndo = false;
    std::optional<std::string> expiresAt;
    std::optional<std::int64_t> sizeBytes;
    FileImportUndoPointState state{};
    friend bool operator==(const HostingFileImportUndoPointData&, const HostingFileImportUndoPointData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingFileImportUndoPointData, (), (canUndo, expiresAt, sizeBytes, state))

// Beside the destination, outside the web root: every file a run replaced or deleted.
struct HostingFileImportRecoveryFolderData {
    std::optional<std::string> expiresAt;
    std::string path;
    friend bool operator==(const HostingFileImportRecoveryFolderData&,
                           const HostingFileImportRecoveryFolderData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingFileImportRecoveryFolderData, (), (expiresAt, path))

struct HostingFileImportRunData {
    std::string createdAt;
    std::optional<ProviderFailureReason> failureReason;
    std::optional<std::string> finishedAt;
    std::optional<HostingFileImportRecoveryFolderData> recoveryFolder;
    FileImportState state{};
    std::string uuid;
    friend bool operator==(const HostingFileImportRunData&, const HostingFileImportRunData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingFileImportRunData, (), (createdAt, failureReason, finishedAt, recoveryFolder, state, uuid))

// How gently a job treats the old host. No `requestsPerSecond` or `speedLimit`: no such limit.
struct HostingFileImportLimitsData {
    std::int64_t connections = 0;
    std::int64_t hostImports = 0;
    std::optional<std::int64_t> requestsPerSecond;
    std::int64_t retryWaitSeconds = 0;
    std::optional<std::string> speedLimit;
    friend bool operator==(const HostingFileImportLimitsData&, const HostingFileImportLimitsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingFileImportLimitsData, (),
                      (connections, hostImports, requestsPerSecond, retryWaitSeconds, speedLimit))

// `paths` may hold only the first of the `deletes` paths.
struct HostingFileImportDeletePreviewData {
    std::int64_t deletes = 0;
    std::vector<std::string> paths;
    std::int64_t replaces = 0;
    friend bool operator==(const HostingFileImportDeletePreviewData&,
                           const HostingFileImportDeletePreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingFileImportDeletePreviewData, (), (deletes, paths, replaces))

struct HostingFileImportTransferData {
    std::int64_t bytes = 0;
    std::string name;
    std::int64_t percentage = 0;
    std::int64_t size = 0;
    friend bool operator==(const HostingFileImportTransferData&, const HostingFileImportTransferData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingFileImportTransferData, (), (bytes, name, percentage, size))

// The counters of a copy as the platform last observed them.
struct HostingFileImportProgressData {
    std::int64_t bytesDone = 0;
    std::int64_t bytesPerSecond = 0;
    std::int64_t bytesTotal = 0;
    std::int64_t errors = 0;
    std::optional<std::int64_t> etaSeconds;
    std::int64_t filesDone = 0;
    std::int64_t filesTotal = 0;
    std::string observedAt;
    std::vector<HostingFileImportTransferData> transferring;
    friend bool operator==(const HostingFileImportProgressData&, const HostingFileImportProgressData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingFileImportProgressData, (),
                      (bytesDone, bytesPerSecond, bytesTotal, errors, etaSeconds, filesDone, filesTotal, observedAt,
                       transferring))

struct HostingFileImportEventData {
    std::optional<std::int64_t> attempt;
    std::optional<std::int64_t> bytes;
    FileImportEventKind event{};
    std::optional<std::int64_t> files;
    std::string occurredAt;
    std::optional<ProviderFailureReason> reason;
    friend bool operator==(const HostingFileImportEventData&, const HostingFileImportEventData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingFileImportEventData, (), (attempt, bytes, event, files, occurredAt, reason))

// One job. `deletePreview` and `recoveryFolder` keep an answer's null apart from its silence: the
// JSON answer leaves them out when the platform did and writes null when it sent null. No
// `maxDelete` means no limit is recorded, which differs from 0.
struct HostingFileImportData {
    std::string application;
    std::int64_t attempts = 0;
    std::optional<std::string> connection;
    std::string createdAt;
    json::Tristate<HostingFileImportDeletePreviewData> deletePreview;
    std::string destinationPath;
    std::string environment;
    std::vector<HostingFileImportEventData> events;
    std::optional<ProviderFailureReason> failureReason;
    std::optional<std::string> finishedAt;
    std::optional<HostingFileImportLimitsData> limits;
    std::optional<std::int64_t> maxDelete;
    FileImportMode mode{};
    std::optional<std::string> nextAttemptAt;
    std::optional<HostingFileImportProgressData> progress;
    json::Tristate<HostingFileImportRecoveryFolderData> recoveryFolder;
    std::vector<HostingFileImportRunData> runs;
    HostingFileImportScheduleData schedule;
    std::optional<std::string> scheduledImport;
    std::optional<std::string> sourceHost;
    std::string sourcePath;
    FileImportState state{};
    std::optional<std::string> stoppedAt;
    std::optional<HostingFileImportUndoPointData> undoPoint;
    std::string uuid;
    bool withoutUndoPoint = false;
    friend bool operator==(const HostingFileImportData&, const HostingFileImportData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingFileImportData, (),
                      (application, attempts, connection, createdAt, deletePreview, destinationPath, environment,
                       events, failureReason, finishedAt, limits, maxDelete, mode, nextAttemptAt, progress,
                       recoveryFolder, runs, schedule, scheduledImport, sourceHost, sourcePath, state, stoppedAt,
                       undoPoint, uuid, withoutUndoPoint))

// What an import would do, without recording it (the answer of a dry-run start). An empty
// `sourcePath` means the connection's start folder.
struct HostingFileImportPreviewData {
    std::string application;
    std::string destinationPath;
    bool keepsRecoveryFolder = false;
    HostingFileImportLimitsData limits;
    std::optional<std::int64_t> maxDelete;
    FileImportMode mode{};
    HostingFileImportScheduleData schedule;
    bool singleUseConnection = false;
    std::string sourceHost;
    ProviderConnectionKind sourceKind{};
    std::string sourcePath;
    std::int64_t sourcePort = 0;
    bool undoPoint = false;
    std::optional<std::string> undoPointExpiresAt;
    bool undoPointFits = false;
    std::string undoPointNote;
    std::optional<std::int64_t> undoPointSizeBytes;
    std::optional<std::int64_t> undoPointUsedBytes;
    friend bool operator==(const HostingFileImportPreviewData&, const HostingFileImportPreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingFileImportPreviewData, (),
                      (application, destinationPath, keepsRecoveryFolder, limits, maxDelete, mode, schedule,
                       singleUseConnection, sourceHost, sourceKind, sourcePath, sourcePort, undoPoint,
                       undoPointExpiresAt, undoPointFits, undoPointNote, undoPointSizeBytes, undoPointUsedBytes))

// Another import already writes into the same destination folder.
struct HostingFileImportConflictData {
    std::string message;
    std::string runningDestinationPath;
    std::string runningImport;
    friend bool operator==(const HostingFileImportConflictData&, const HostingFileImportConflictData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingFileImportConflictData, (), (message, runningDestinationPath, runningImport))

// Asks what a mirror would delete. It is read back out of the start body a command built, so the
// start's own members fall away; the five limits and paths keep a null apart from absence and
// send it on. A one-off connection carries its secret, so the request reads quietly.
struct PreviewHostingFileImportDeletesRequest {
    static constexpr bool json_secret = true;
    json::Uuid application;
    std::optional<json::Uuid> connection;
    std::optional<std::int64_t> connections;
    std::string destinationPath;
    json::Tristate<std::int64_t> maxDelete;
    std::optional<PreviewHostingFileImportDeletesRequestOneOff> oneOff;
    json::Tristate<std::int64_t> requestsPerSecond;
    json::Tristate<std::int64_t> retryWaitSeconds;
    json::Tristate<std::string> sourcePath;
    json::Tristate<std::string> speedLimit;
    friend bool operator==(const PreviewHostingFileImportDeletesRequest&,
                           const PreviewHostingFileImportDeletesRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(PreviewHostingFileImportDeletesRequest, (),
                      (application, connection, connections, destinationPath, maxDelete, oneOff, requestsPerSecond,
                       retryWaitSeconds, sourcePath, speedLimit))

Result<PreviewHostingFileImportDeletesRequest> convert_value_to_preview_hosting_file_import_deletes_request(
    const json::Json& value);

}  // namespace harbrix::api
