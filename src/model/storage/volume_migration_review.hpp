#pragma once
// An operator's volume migration: an environment's application-files claim moved onto a claim
// of a registered storage class, or a mounted storage binding moved onto a prepared bucket. A
// dry run answers with the review of what would move and whether it fits; a confirmed one
// records and starts the migration, after which the source stays as rollback material until its
// retention expires. Phases, states and access modes are the cluster's or the platform's words,
// kept as free text; instants are kept as the API's text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/operator/write_mode.hpp"
#include "model/storage/content_format.hpp"
#include "model/storage/storage_class.hpp"
#include "model/storage/volume_migration.hpp"

namespace harbrix::api {

// The optional members are measured figures; none when nothing was measured.
struct HostingVolumeMigrationCapacityData {
    std::int64_t destinationBytes = 0;
    bool fits = false;
    std::int64_t headroomBytes = 0;
    bool measured = false;  // the check rests on measured figures
    bool purchaseAdmitsReplacement = false;
    std::int64_t purchaseStorageMib = 0;
    std::string reason;
    std::int64_t requiredStorageMib = 0;
    std::optional<std::int64_t> sourceFreeBytes;
    std::optional<std::int64_t> sourceUsedBytes;
    std::optional<std::int64_t> stagingFreeBytes;
    std::optional<bool> stagingNodePressure;  // the copy node reports disk pressure
    std::int64_t stagingRequiredBytes = 0;
    friend bool operator==(const HostingVolumeMigrationCapacityData&,
                           const HostingVolumeMigrationCapacityData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingVolumeMigrationCapacityData, (),
                      (destinationBytes, fits, headroomBytes, measured, purchaseAdmitsReplacement,
                       purchaseStorageMib, reason, requiredStorageMib, sourceFreeBytes,
                       sourceUsedBytes, stagingFreeBytes, stagingNodePressure, stagingRequiredBytes))

// One user of the volume; the database members only when it is a database.
struct HostingVolumeMigrationMemberData {
    std::optional<std::string> databaseName;
    std::optional<std::string> databaseUuid;
    std::string name;
    std::vector<std::string> paths;
    std::string type;
    std::string typeName;
    std::string workloadUuid;
    friend bool operator==(const HostingVolumeMigrationMemberData&,
                           const HostingVolumeMigrationMemberData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingVolumeMigrationMemberData, (),
                      (databaseName, databaseUuid, name, paths, type, typeName, workloadUuid))

// The bucket side of a storage-binding migration.
struct HostingStorageMigrationInventoryData {
    std::string destinationBindingUuid;
    std::string destinationBucketUuid;
    std::string destinationClaimName;
    StorageContentFormat destinationFormat = StorageContentFormat::native;
    std::string destinationMaterialAssociation;
    std::string mountPath;
    std::string sourceBindingUuid;
    std::string sourceBucketUuid;
    std::string sourceClaimName;
    StorageContentFormat sourceFormat = StorageContentFormat::native;
    friend bool operator==(const HostingStorageMigrationInventoryData&,
                           const HostingStorageMigrationInventoryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageMigrationInventoryData, (),
                      (destinationBindingUuid, destinationBucketUuid, destinationClaimName,
                       destinationFormat, destinationMaterialAssociation, mountPath,
                       sourceBindingUuid, sourceBucketUuid, sourceClaimName, sourceFormat))

// `uuid` is what retiring the migration early or returning to its source names.
struct HostingVolumeMigrationData {
    std::optional<std::string> capturedAt;
    std::vector<std::string> completedSteps;
    std::int64_t desiredGeneration = 0;
    std::string destinationClaimName;
    std::optional<HostingStorageClassData> destinationStorageClass;
    std::optional<HostingVolumeMigrationStorageClassSnapshotData> destinationStorageClassSnapshot;
    std::optional<std::string> failureDetail;  // only once it failed
    bool open = false;
    std::string phase;
    std::optional<std::string> promotedAt;
    std::optional<std::string> retentionExpiresAt;  // of the rollback material
    std::int64_t reviewedGeneration = 0;
    std::string sourceClaimName;
    std::optional<HostingStorageClassData> sourceStorageClass;
    std::string status;
    std::string uuid;
    std::optional<std::string> verifiedAt;
    friend bool operator==(const HostingVolumeMigrationData&, const HostingVolumeMigrationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingVolumeMigrationData, (),
                      (capturedAt, completedSteps, desiredGeneration, destinationClaimName,
                       destinationStorageClass, destinationStorageClassSnapshot, failureDetail,
                       open, phase, promotedAt, retentionExpiresAt, reviewedGeneration,
                       sourceClaimName, sourceStorageClass, status, uuid, verifiedAt))

struct HostingVolumeMigrationReviewData {
    std::optional<std::string> blockedReason;  // none: nothing blocks the move
    HostingVolumeMigrationCapacityData capacity;
    std::string clusterKey;
    std::vector<std::string> consumers;
    std::int64_t desiredGeneration = 0;
    std::string destinationAccessMode;
    std::string destinationClaimName;
    std::int64_t destinationSizeMib = 0;
    std::optional<HostingStorageClassData> destinationStorageClass;
    std::optional<HostingVolumeMigrationStorageClassSnapshotData> destinationStorageClassSnapshot;
    std::string destinationVolumeUuid;
    std::string environmentName;
    std::string environmentUuid;
    std::string interruption;  // worded for people
    std::string inventoryDigest;
    std::vector<HostingVolumeMigrationMemberData> members;
    std::optional<HostingVolumeMigrationData> migration;  // one already recorded for this volume
    std::vector<std::string> retained;
    std::string sourceAccessMode;
    std::string sourceClaimName;
    std::int64_t sourceSizeMib = 0;
    std::optional<HostingStorageClassData> sourceStorageClass;
    std::optional<HostingStorageMigrationInventoryData> storageMigration;  // none: a claim migration
    friend bool operator==(const HostingVolumeMigrationReviewData&,
                           const HostingVolumeMigrationReviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingVolumeMigrationReviewData, (),
                      (blockedReason, capacity, clusterKey, consumers, desiredGeneration,
                       destinationAccessMode, destinationClaimName, destinationSizeMib,
                       destinationStorageClass, destinationStorageClassSnapshot,
                       destinationVolumeUuid, environmentName, environmentUuid, interruption,
                       inventoryDigest, members, migration, retained, sourceAccessMode,
                       sourceClaimName, sourceSizeMib, sourceStorageClass, storageMigration))

struct PlatformVolumeMigrationData {
    std::string message;
    std::optional<std::string> migrationUuid;  // none: nothing was recorded
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
    HostingVolumeMigrationReviewData review;
    friend bool operator==(const PlatformVolumeMigrationData&, const PlatformVolumeMigrationData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformVolumeMigrationData, (), (message, migrationUuid, mode, review))

// A migration retired early or returned to its source; a dry run's `digest` is what the
// confirming call carries back.
struct PlatformVolumeMigrationDecisionData {
    bool accepted = false;
    std::string digest;
    std::string message;
    HostingVolumeMigrationData migration;
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
    friend bool operator==(const PlatformVolumeMigrationDecisionData&,
                           const PlatformVolumeMigrationDecisionData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformVolumeMigrationDecisionData, (),
                      (accepted, digest, message, migration, mode))

}  // namespace harbrix::api
