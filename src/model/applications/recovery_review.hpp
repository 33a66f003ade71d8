#pragma once
// The review of one proposed recovery of an application: what the action rewrites and keeps,
// the restore intake the platform measured for it, and the application's recovery when there is
// one. A database import is carried out as such a recovery, so its review carries this record.
// No time is parsed: `measuredAt` and the retention times hold the API's text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/applications/application_record.hpp"
#include "model/applications/recovery.hpp"
#include "model/databases/database.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class HostingRestoreIntakeCheckOutcome : std::uint8_t { ok, refused, unavailable, deferred };
constexpr auto wire_words(HostingRestoreIntakeCheckOutcome) {
    return json::words("ok", "refused", "unavailable", "deferred");
}

// `measured` and `required` are texts to show, even where they look like figures or flags.
struct HostingRestoreIntakeCheckData {
    std::string detail;
    std::string key;
    std::string label;
    std::string measured;
    HostingRestoreIntakeCheckOutcome outcome = HostingRestoreIntakeCheckOutcome::ok;
    std::string required;
    friend bool operator==(const HostingRestoreIntakeCheckData&,
                           const HostingRestoreIntakeCheckData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRestoreIntakeCheckData, (),
                      (detail, key, label, measured, outcome, required))

// The space one phase of the restore needs and leaves; any figure may be negative.
struct HostingRestoreIntakePhaseData {
    std::int64_t additionalBytes = 0;
    std::int64_t additionalInodes = 0;
    bool fits = false;
    std::int64_t freeAfterBytes = 0;
    std::int64_t headroomBytes = 0;
    std::string phase;
    std::int64_t reserveBytes = 0;
    friend bool operator==(const HostingRestoreIntakePhaseData&,
                           const HostingRestoreIntakePhaseData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRestoreIntakePhaseData, (),
                      (additionalBytes, additionalInodes, fits, freeAfterBytes, headroomBytes, phase,
                       reserveBytes))

// What the restore keeps, drops and replaces of the application's current files.
struct HostingRecoveryCurrentDataData {
    std::vector<std::string> excludedUploads;
    std::vector<std::string> preserveFiles;
    std::vector<std::string> removePlugins;
    std::vector<std::string> replacedUploads;
    friend bool operator==(const HostingRecoveryCurrentDataData&,
                           const HostingRecoveryCurrentDataData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRecoveryCurrentDataData, (),
                      (excludedUploads, preserveFiles, removePlugins, replacedUploads))

// The restore request as the platform took it. A confirmation is built from its JSON value, so
// that value carries every member, an absent optional one as null: an optional count that was
// not measured is none, never zero.
struct HostingRestoreIntakeRequestData {
    RecoveryAction action = RecoveryAction::restore;
    std::int64_t activeRestores = 0;
    std::string applicationName;
    std::string applicationUuid;
    std::optional<std::int64_t> archiveBytes;
    std::optional<std::string> archiveSha256;
    std::int64_t claimApplicationBytes = 0;
    std::optional<std::int64_t> claimCapacityBytes;
    std::optional<std::int64_t> claimFreeBytes;
    std::optional<std::int64_t> claimFreeInodes;
    std::string companyName;
    std::optional<HostingRecoveryCurrentDataData> currentDataInnoDb;
    std::optional<std::int64_t> databaseCapacityBytes;
    std::optional<std::int64_t> databaseDataBytes;
    std::int64_t databaseDumpBytes = 0;
    bool databaseDumpOnSharedClaim = false;
    std::optional<std::string> databaseExportUuid;
    std::optional<std::int64_t> databaseFreeBytes;
    std::optional<std::int64_t> databaseIndexBytes;
    std::int64_t databaseRecoveryBytes = 0;
    std::optional<std::int64_t> destinationBytes;
    std::string environmentUuid;
    std::optional<std::int64_t> expandedBytes;
    std::optional<std::int64_t> expandedInodes;
    std::optional<std::int64_t> expectedTables;
    std::string format;
    std::optional<std::string> importUuid;
    std::string inputLocation;
    std::optional<std::string> inputObjectKey;
    bool inputOnSharedClaim = false;
    std::optional<std::string> inputTreeSha256;
    std::string phpVersion;
    std::optional<std::string> recordedSha256;
    std::int64_t recoveryBytes = 0;
    std::int64_t recoveryInodes = 0;
    bool recoveryOnSharedClaim = false;
    std::optional<std::string> retentionExpiresAt;
    std::string retentionOwner;
    std::string sourceVersion;
    std::optional<std::int64_t> stagingEphemeralLimitBytes;
    std::optional<std::int64_t> stagingFreeBytes;
    bool stagingNodePressure = false;
    bool stagingOnSharedClaim = false;
    std::string tablePrefix;
    std::int64_t toolsLimitMib = 0;
    std::optional<std::int64_t> toolsPeakMib;
    std::optional<std::int64_t> toolsUsedMib;
    friend bool operator==(const HostingRestoreIntakeRequestData&,
                           const HostingRestoreIntakeRequestData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRestoreIntakeRequestData, (),
                      (action, activeRestores, applicationName, applicationUuid, archiveBytes,
                       archiveSha256, claimApplicationBytes, claimCapacityBytes, claimFreeBytes,
                       claimFreeInodes, companyName, currentDataInnoDb, databaseCapacityBytes,
                       databaseDataBytes, databaseDumpBytes, databaseDumpOnSharedClaim,
                       databaseExportUuid, databaseFreeBytes, databaseIndexBytes,
                       databaseRecoveryBytes, destinationBytes, environmentUuid, expandedBytes,
                       expandedInodes, expectedTables, format, importUuid, inputLocation,
                       inputObjectKey, inputOnSharedClaim, inputTreeSha256, phpVersion,
                       recordedSha256, recoveryBytes, recoveryInodes, recoveryOnSharedClaim,
                       retentionExpiresAt, retentionOwner, sourceVersion,
                       stagingEphemeralLimitBytes, stagingFreeBytes, stagingNodePressure,
                       stagingOnSharedClaim, tablePrefix, toolsLimitMib, toolsPeakMib,
                       toolsUsedMib))

// Whether the action may go ahead reaches the commands as the review's `blockedReason`, not
// from the checks.
struct HostingRestoreIntakeData {
    std::vector<HostingRestoreIntakeCheckData> checks;
    std::string measuredAt;
    std::vector<HostingRestoreIntakePhaseData> phases;
    HostingRestoreIntakeRequestData request;
    friend bool operator==(const HostingRestoreIntakeData&, const HostingRestoreIntakeData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRestoreIntakeData, (), (checks, measuredAt, phases, request))

// `blockedReason` present: the platform will not carry the action out.
struct HostingApplicationRecoveryReviewData {
    RecoveryAction action = RecoveryAction::restore;
    std::string actionName;
    std::optional<std::string> blockedReason;
    std::vector<std::string> certificateHosts;
    std::vector<std::string> codePaths;  // rewritten by the action
    std::vector<std::string> dataPaths;
    std::optional<HostingDatabaseData> database;
    std::int64_t desiredGeneration = 0;
    std::string environmentUuid;
    std::vector<std::string> hosts;  // rewritten by the action
    std::optional<std::string> inputLocation;
    std::optional<std::string> inputObjectKey;
    std::optional<std::string> inputSha256;
    std::optional<std::string> inputTreeSha256;
    std::optional<std::string> installedVersion;
    HostingRestoreIntakeData intake;
    std::string interruption;
    std::string inventoryDigest;
    std::string label;
    std::string name;
    std::optional<std::string> phpVersion;
    std::optional<HostingApplicationRecoveryData> recovery;
    std::vector<std::string> retained;
    std::optional<std::string> retentionExpiresAt;
    std::optional<std::string> retentionOwner;
    std::vector<std::string> routeUuids;  // rewritten by the action
    bool sharedRuntime = false;
    std::vector<HostingApplicationSummaryData> sharedRuntimeMembers;
    std::optional<std::string> tablePrefix;
    std::optional<std::string> targetVersion;
    std::string type;
    std::string typeName;
    std::string workloadUuid;
    friend bool operator==(const HostingApplicationRecoveryReviewData&,
                           const HostingApplicationRecoveryReviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationRecoveryReviewData, (),
                      (action, actionName, blockedReason, certificateHosts, codePaths, dataPaths,
                       database, desiredGeneration, environmentUuid, hosts, inputLocation,
                       inputObjectKey, inputSha256, inputTreeSha256, installedVersion, intake,
                       interruption, inventoryDigest, label, name, phpVersion, recovery, retained,
                       retentionExpiresAt, retentionOwner, routeUuids, sharedRuntime,
                       sharedRuntimeMembers, tablePrefix, targetVersion, type, typeName,
                       workloadUuid))

}  // namespace harbrix::api
