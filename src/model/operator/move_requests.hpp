#pragma once
// The bodies of the operators' repair moves. Members stand in name order, so "mode" falls
// among them by its name; an option the operator did not give is left out rather than sent as
// null, and a flag not given is left out rather than sent as false. UUIDs travel lower-case
// and hyphenated; digests and reasons exactly as typed, since judging them is the API's.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"
#include "model/operator/write_mode.hpp"

namespace harbrix::api {

struct PlatformNodeMoveRequest {
    std::string destinationEnvironmentUuid;
    std::optional<std::string> digest;
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
    std::optional<std::string> stagedFilesSha256;
};
BOOST_DESCRIBE_STRUCT(PlatformNodeMoveRequest, (), (destinationEnvironmentUuid, digest, mode, stagedFilesSha256))

struct PlatformVolumeMigrationRequest {
    std::optional<std::string> destinationBucketUuid;
    std::optional<std::string> destinationStorageClassUuid;
    std::optional<std::string> digest;
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
    std::optional<std::string> sourceBindingUuid;
    std::optional<std::int64_t> sourceFreeBytes;
    std::optional<std::int64_t> sourceUsedBytes;
    std::optional<std::int64_t> stagingFreeBytes;
    std::optional<bool> stagingNodePressure;
};
BOOST_DESCRIBE_STRUCT(PlatformVolumeMigrationRequest, (),
                      (destinationBucketUuid, destinationStorageClassUuid, digest, mode, sourceBindingUuid,
                       sourceFreeBytes, sourceUsedBytes, stagingFreeBytes, stagingNodePressure))

struct PlatformVolumeMigrationRetirementRequest {
    std::optional<std::string> digest;
    std::optional<std::string> earlyRetirementReason;
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
};
BOOST_DESCRIBE_STRUCT(PlatformVolumeMigrationRetirementRequest, (), (digest, earlyRetirementReason, mode))

// A return puts the source back, so there is nothing early to explain: no reason member.
struct PlatformVolumeMigrationRollbackRequest {
    std::optional<std::string> digest;
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
};
BOOST_DESCRIBE_STRUCT(PlatformVolumeMigrationRollbackRequest, (), (digest, mode))

struct PlatformStorageMoveRequest {
    std::optional<std::string> databaseDigest;
    std::string destinationStorageClassUuid;
    std::optional<std::string> filesDigest;
    std::optional<std::int64_t> holdDeadlineMinutes;
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
    std::optional<std::int64_t> sourceFreeBytes;
    std::optional<std::int64_t> sourceUsedBytes;
    std::optional<std::int64_t> stagingFreeBytes;
    std::optional<bool> stagingNodePressure;
};
BOOST_DESCRIBE_STRUCT(PlatformStorageMoveRequest, (),
                      (databaseDigest, destinationStorageClassUuid, filesDigest, holdDeadlineMinutes, mode,
                       sourceFreeBytes, sourceUsedBytes, stagingFreeBytes, stagingNodePressure))

struct PlatformStorageMoveRetirementRequest {
    std::optional<std::string> databaseDigest;
    std::string destinationStorageClassUuid;
    std::optional<std::string> earlyRetirementReason;
    std::optional<std::string> filesDigest;
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
};
BOOST_DESCRIBE_STRUCT(PlatformStorageMoveRetirementRequest, (),
                      (databaseDigest, destinationStorageClassUuid, earlyRetirementReason, filesDigest, mode))

struct PlatformPoolTenantMoveRequest {
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
    std::string pool;  // a UUID or a slug, as typed
};
BOOST_DESCRIBE_STRUCT(PlatformPoolTenantMoveRequest, (), (mode, pool))

}  // namespace harbrix::api
