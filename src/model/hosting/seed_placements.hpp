#pragma once
// Seed placements: one recorded seed version's prepared image on one cluster, and what the
// platform observed for it. The answers keep the API's words and times as text; only the
// requests an operator sends are typed strictly (UUIDs parsed, preparation-mode words checked).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/shared/words.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// `preparationMode`, `provenance` and `status` hold whatever word the API sends.
struct HostingSeedPlacementData {
    std::int64_t appliedGeneration = 0;
    std::optional<std::string> awaitingExecutionAt;
    std::optional<std::string> backingImageName;
    std::string clusterName;
    std::string clusterUuid;
    std::string createdAt;
    std::int64_t desiredGeneration = 0;
    std::optional<std::string> expectedChecksum;
    std::optional<std::string> failureSummary;
    std::int64_t minimumSizeMib = 0;  // the smallest claim the storage class can provision
    std::optional<std::string> observedChecksum;
    std::optional<std::string> observedReadyAt;
    std::optional<std::int64_t> observedVirtualSizeBytes;
    std::string preparationMode;
    std::string provenance;
    std::optional<std::string> requestedSourceStorageClassName;
    std::optional<std::string> requestedSourceStorageClassUuid;  // pinned by the request
    std::optional<std::string> retirementRequestedAt;
    std::optional<std::string> sourceStorageClassName;
    std::optional<std::string> sourceStorageClassUuid;  // the image is built from it
    std::string status;
    std::optional<std::string> storageClassName;
    std::string uuid;
    friend bool operator==(const HostingSeedPlacementData&, const HostingSeedPlacementData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSeedPlacementData, (),
                      (appliedGeneration, awaitingExecutionAt, backingImageName, clusterName,
                       clusterUuid, createdAt, desiredGeneration, expectedChecksum, failureSummary,
                       minimumSizeMib, observedChecksum, observedReadyAt, observedVirtualSizeBytes,
                       preparationMode, provenance, requestedSourceStorageClassName,
                       requestedSourceStorageClassUuid, retirementRequestedAt,
                       sourceStorageClassName, sourceStorageClassUuid, status, storageClassName,
                       uuid))

struct HostingSeedPlacementDiagnosticsData {
    std::int64_t activeClaims = 0;
    std::int64_t appliedGeneration = 0;
    std::optional<std::string> awaitingExecutionAt;
    std::optional<std::string> backingImageName;
    std::vector<std::string> buildRefusals;  // why a build would be refused, one reason each
    std::optional<std::string> buildSlotExpiresAt;
    std::string cluster;  // for display
    std::optional<std::string> clusterBuildSlotHolder;
    std::string clusterUuid;
    std::string definitionUuid;
    bool deliveryLockHeld = false;
    std::int64_t desiredGeneration = 0;
    std::optional<std::int64_t> failedGeneration;
    std::optional<std::string> failureSummary;
    bool holdsBuildSlot = false;
    std::int64_t minimumSizeMib = 0;
    std::optional<std::string> observedReadyAt;
    std::optional<std::int64_t> observedVirtualSizeBytes;
    std::string placementUuid;
    std::int64_t retainedClaims = 0;
    std::vector<std::string> retirementRefusals;
    std::optional<std::string> retirementRequestedAt;
    std::string status;
    std::optional<std::string> storageClassName;
    std::string versionUuid;
    friend bool operator==(const HostingSeedPlacementDiagnosticsData&,
                           const HostingSeedPlacementDiagnosticsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSeedPlacementDiagnosticsData, (),
                      (activeClaims, appliedGeneration, awaitingExecutionAt, backingImageName,
                       buildRefusals, buildSlotExpiresAt, cluster, clusterBuildSlotHolder,
                       clusterUuid, definitionUuid, deliveryLockHeld, desiredGeneration,
                       failedGeneration, failureSummary, holdsBuildSlot, minimumSizeMib,
                       observedReadyAt, observedVirtualSizeBytes, placementUuid, retainedClaims,
                       retirementRefusals, retirementRequestedAt, status, storageClassName,
                       versionUuid))

// The storage class is sent only when the operator pins one.
struct StoreHostingSeedPlacementRequest {
    json::Uuid clusterUuid;
    std::int64_t minimumSizeMib = 0;
    SeedPreparationMode preparationMode = SeedPreparationMode::pending;
    json::Defaulted<std::optional<json::Uuid>> sourceStorageClassUuid;
    friend bool operator==(const StoreHostingSeedPlacementRequest&,
                           const StoreHostingSeedPlacementRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingSeedPlacementRequest, (),
                      (clusterUuid, minimumSizeMib, preparationMode, sourceStorageClassUuid))

struct BuildHostingSeedPlacementRequest {
    json::Defaulted<std::optional<json::Uuid>> sourceStorageClassUuid;
    friend bool operator==(const BuildHostingSeedPlacementRequest&,
                           const BuildHostingSeedPlacementRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(BuildHostingSeedPlacementRequest, (), (sourceStorageClassUuid))

// Conversions of the values the seed commands build; failures carry no position.
Result<StoreHostingSeedPlacementRequest> convert_value_to_store_hosting_seed_placement_request(
    const json::Json& value);
Result<BuildHostingSeedPlacementRequest> convert_value_to_build_hosting_seed_placement_request(
    const json::Json& value);
Result<SeedPreparationMode> convert_value_to_seed_preparation_mode(const json::Json& value);

}  // namespace harbrix::api
