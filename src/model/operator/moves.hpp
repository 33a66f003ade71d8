/*
 * Each move has an answer record that wraps a more detailed one: the Node move a review, the
 * tenant move a plan. The wrapper carries the write mode and what came of the request, and the
 * nested record names source and destination. Both layers are plain values with a Boost.Describe
 * list, and the wrapper's defaulted equality relies on the nested record having its own.
 */
#pragma once
// The answers of two repair moves: a stopped Node instance moved to another environment of its
// company, with the review a confirming request names by digest, and a stopped tenant's
// database moved to another pool, with its plan.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/operator/write_mode.hpp"

namespace harbrix::api {

struct HostingNodeMoveReviewData {
    // Lists compare in order, so the same UUIDs in another sequence make two reviews unequal.
    std::vector<std::string> buildUuids;
    std::string destinationEnvironmentUuid;
    // Starts at 0 so that a default-built review has a defined value; without the initializer it
    // could be indeterminate.
    std::int64_t destinationGeneration = 0;
    std::string destinationVolumeUuid;
    std::vector<std::string> releaseUuids;
    std::vector<std::string> revisionUuids;
    std::string sourceEnvironmentUuid;
    std::int64_t sourceGeneration = 0;
    std::string sourceVolumeUuid;
    std::string workloadUuid;
    friend bool operator==(const HostingNodeMoveReviewData&, const HostingNodeMoveReviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingNodeMoveReviewData, (),
                      (buildUuids, destinationEnvironmentUuid, destinationGeneration,
                       destinationVolumeUuid, releaseUuids, revisionUuids, sourceEnvironmentUuid,
                       sourceGeneration, sourceVolumeUuid, workloadUuid))

struct PlatformNodeMoveData {
    std::string digest;  // what a confirming request names
    std::string message;
    // Starting from dry_run, with moved false, a default-built answer reports no write.
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
    bool moved = false;
    HostingNodeMoveReviewData review;
    friend bool operator==(const PlatformNodeMoveData&, const PlatformNodeMoveData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformNodeMoveData, (), (digest, message, mode, moved, review))

struct HostingPoolTenantMovePlanData {
    std::string databaseUuid;
    std::string environmentName;
    std::string environmentUuid;
    std::string identity;
    std::string schema;
    std::string sourcePoolName;
    std::string sourcePoolUuid;
    // Both figures are signed 64-bit, so a difference such as 10 - 12 gives -2 rather than
    // wrapping.
    std::int64_t targetCapacity = 0;
    std::int64_t targetIdentities = 0;
    std::string targetNamespace;
    std::string targetPoolName;
    std::string targetPoolUuid;
    friend bool operator==(const HostingPoolTenantMovePlanData&,
                           const HostingPoolTenantMovePlanData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingPoolTenantMovePlanData, (),
                      (databaseUuid, environmentName, environmentUuid, identity, schema,
                       sourcePoolName, sourcePoolUuid, targetCapacity, targetIdentities,
                       targetNamespace, targetPoolName, targetPoolUuid))

struct PlatformPoolTenantMoveData {
    std::string message;
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
    // No digest stands beside the plan, and PlatformPoolTenantMoveRequest has no member to name
    // one, unlike the Node move.
    HostingPoolTenantMovePlanData plan;
    bool queued = false;
    friend bool operator==(const PlatformPoolTenantMoveData&, const PlatformPoolTenantMoveData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformPoolTenantMoveData, (), (message, mode, plan, queued))

}  // namespace harbrix::api
