#pragma once
// An environment's services (caches, databases and the like, each of a type the API names by
// its own slug): the inventory, the review of adding one, the review of retiring one, a
// requested retirement and a service's deletion lock. Identifiers, times and the API's free
// words are held as text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/databases/databases.hpp"
#include "model/hosting/environment_status.hpp"
#include "model/hosting/resources.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class HostingServiceSurface : std::uint8_t { applications, databases, configuration, services };
constexpr auto wire_words(HostingServiceSurface) {
    return json::words("applications", "databases", "configuration", "services");
}

enum class HostingServiceRole : std::uint8_t { application, database, cache };
constexpr auto wire_words(HostingServiceRole) {
    return json::words("application", "database", "cache");
}

// `type` is the slug the operations on one service take as `{typeSlug}`.
struct HostingServiceData {
    std::optional<HostingServiceSurface> addSurface;
    std::optional<HostingResourceData> allocation;
    std::vector<std::string> consumers;
    std::vector<std::string> dependencies;
    std::string description;
    bool installed = false;
    std::int64_t instances = 0;
    std::string name;
    bool offered = false;
    std::int64_t replicas = 0;
    HostingServiceRole role = HostingServiceRole::application;
    bool running = false;
    bool stoppable = false;  // may be stopped and started
    HostingServiceSurface surface = HostingServiceSurface::services;
    std::string type;
    std::optional<std::string> unavailableReason;
    std::optional<std::string> workloadUuid;
    friend bool operator==(const HostingServiceData&, const HostingServiceData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingServiceData, (),
                      (addSurface, allocation, consumers, dependencies, description, installed,
                       instances, name, offered, replicas, role, running, stoppable, surface, type,
                       unavailableReason, workloadUuid))

struct HostingServiceInventoryData {
    std::int64_t desiredGeneration = 0;
    std::string environmentUuid;
    HostingEnvironmentStatusData observed;
    std::vector<HostingServiceData> services;  // declared, installed or not
    friend bool operator==(const HostingServiceInventoryData&,
                           const HostingServiceInventoryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingServiceInventoryData, (),
                      (desiredGeneration, environmentUuid, observed, services))

// What adding one service would cost, measured against the environment's purchase.
struct HostingServiceAdditionPreviewData {
    HostingAllocationData after;
    HostingResourceData allocation;  // what the new service would reserve
    std::optional<std::string> blockedReason;
    std::vector<std::string> claimNames;
    std::int64_t desiredGeneration = 0;
    std::string environmentUuid;
    bool fits = false;
    std::string name;
    HostingBudgetData purchase;
    std::string restart;
    std::optional<HostingResourceData> sharedPod;
    std::string type;
    friend bool operator==(const HostingServiceAdditionPreviewData&,
                           const HostingServiceAdditionPreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingServiceAdditionPreviewData, (),
                      (after, allocation, blockedReason, claimNames, desiredGeneration,
                       environmentUuid, fits, name, purchase, restart, sharedPod, type))

// A requested retirement of a service: the same shape as a database's, under its own name.
struct HostingServiceRetirementData : HostingDatabaseRetirementData {
    friend bool operator==(const HostingServiceRetirementData&,
                           const HostingServiceRetirementData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingServiceRetirementData, (HostingDatabaseRetirementData), ())

// Locked, no removal path may delete the service.
struct HostingServiceDeletionProtectionData {
    std::string environmentUuid;
    bool locked = false;
    std::optional<std::string> lockedAt;
    std::optional<std::string> lockedByName;
    std::string notice;
    std::string type;
    std::string workloadUuid;
    friend bool operator==(const HostingServiceDeletionProtectionData&,
                           const HostingServiceDeletionProtectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingServiceDeletionProtectionData, (),
                      (environmentUuid, locked, lockedAt, lockedByName, notice, type, workloadUuid))

// What retiring one service would stop and keep. The retirement request carries
// `inventoryDigest` back, with the service's name typed by the user when consent is required.
struct HostingServiceRetirementReviewData {
    HostingResourceData allocation;
    std::optional<std::string> blockedReason;
    std::optional<std::string> confirmationName;
    bool consentRequired = false;
    std::vector<std::string> consumers;
    HostingServiceDeletionProtectionData deletionProtection;
    std::int64_t desiredGeneration = 0;
    std::string environmentUuid;
    std::string inventoryDigest;
    std::string name;
    std::optional<HostingServiceRetirementData> retirement;  // one already requested
    std::vector<std::string> stays;
    std::vector<std::string> stops;
    std::string type;
    std::string workloadUuid;
    friend bool operator==(const HostingServiceRetirementReviewData&,
                           const HostingServiceRetirementReviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingServiceRetirementReviewData, (),
                      (allocation, blockedReason, confirmationName, consentRequired, consumers,
                       deletionProtection, desiredGeneration, environmentUuid, inventoryDigest,
                       name, retirement, stays, stops, type, workloadUuid))

// The `--workload-type` word of the seed commands, from the value they build; no position in
// failures.
Result<WorkloadType> convert_value_to_workload_type(const json::Json& value);

}  // namespace harbrix::api
