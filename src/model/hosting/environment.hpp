#pragma once
// The full record of one hosting environment as the platform holds it: identity, declared
// generation and reconcile status, budget and allocations, protection and purchase period, and
// everything that runs in it or belongs to it. Many commands read it first to learn an
// environment's current state; identifiers, slugs and times hold the API's text unparsed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/databases/databases.hpp"
#include "model/hosting/addresses_and_volumes.hpp"
#include "model/hosting/components.hpp"
#include "model/hosting/environment_standing.hpp"
#include "model/hosting/environment_status.hpp"
#include "model/hosting/purchase_period.hpp"
#include "model/hosting/resources.hpp"
#include "model/hosting/workloads.hpp"
#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// CPU in millicores, memory and storage in MiB. An update carries `desiredGeneration` back.
struct HostingEnvironmentData {
    HostingAllocationData allocation;
    std::optional<HostingAllocationSummaryData> allocationSummary;
    HostingBudgetData budget;
    bool canRestoreTuning = false;  // a known-good tuning can be restored
    CertificateIssuer certificateIssuer = CertificateIssuer::letsencrypt;
    HostingClusterData cluster;
    std::int64_t cpuStepMillicores = 0;
    std::optional<std::string> createdAt;
    std::vector<HostingDatabaseData> databases;
    std::int64_t desiredGeneration = 0;
    std::optional<std::int64_t> knownGoodTuningGeneration;
    std::optional<HostingLastReconcileData> lastReconcile;
    std::int64_t memoryStepMib = 0;
    std::string name;
    std::string namespace_;  // on its cluster
    HostingAllocationData namespaceAllocation;
    HostingProfileCoverageData profileCoverage;
    HostingEnvironmentProtectionData protection;
    std::optional<HostingPurchasePeriodData> purchasePeriod;
    std::optional<std::string> redisHost;
    std::optional<std::int64_t> redisPort;
    std::vector<HostingRequiredComponentData> requiredComponents;
    std::vector<HostingServiceIncidentData> serviceIncidents;
    std::string slug;
    HostingEnvironmentStatusData status;
    std::vector<HostingToolSelectionData> toolSelection;
    std::vector<HostingToolData> tools;
    std::optional<std::string> updatedAt;
    std::string uuid;
    std::vector<HostingVolumeData> volumes;
    std::vector<HostingWorkloadData> workloads;
    friend bool operator==(const HostingEnvironmentData&, const HostingEnvironmentData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEnvironmentData, (),
                      (allocation, allocationSummary, budget, canRestoreTuning, certificateIssuer,
                       cluster, cpuStepMillicores, createdAt, databases, desiredGeneration,
                       knownGoodTuningGeneration, lastReconcile, memoryStepMib, name, namespace_,
                       namespaceAllocation, profileCoverage, protection, purchasePeriod, redisHost,
                       redisPort, requiredComponents, serviceIncidents, slug, status, toolSelection,
                       tools, updatedAt, uuid, volumes, workloads))

}  // namespace harbrix::api
