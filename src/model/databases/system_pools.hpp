#pragma once
// A cluster's system-managed database pools, and the operator's request that switches their
// management on or off. The API's `action` and `reason` words are carried as received.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct HostingSystemDatabasePoolData {
    std::string action;
    std::int64_t dependentEnvironmentCount = 0;
    std::int64_t desiredGeneration = 0;
    bool eligibleIntent = false;
    std::string environmentUuid;  // the environment that hosts the pool
    bool fresh = false;           // observed within the cluster's `freshnessSeconds`
    bool initialized = false;
    std::string name;
    std::optional<std::string> observedAt;
    std::optional<std::int64_t> observedGeneration;
    std::string reason;
    bool retained = false;
    std::int64_t retainedPlacementCount = 0;
    bool serving = false;
    std::int64_t unretiredIdentityCount = 0;
    friend bool operator==(const HostingSystemDatabasePoolData&,
                           const HostingSystemDatabasePoolData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSystemDatabasePoolData, (),
                      (action, dependentEnvironmentCount, desiredGeneration, eligibleIntent,
                       environmentUuid, fresh, initialized, name, observedAt, observedGeneration,
                       reason, retained, retainedPlacementCount, serving, unretiredIdentityCount))

struct HostingSystemDatabasePoolsData {
    std::string action;
    bool automaticManagementScope = false;
    std::string clusterName;
    std::string clusterUuid;
    bool enabled = false;  // what the management request sets
    std::int64_t freshnessSeconds = 0;
    std::int64_t minimumServing = 0;
    std::int64_t pendingCount = 0;
    std::vector<HostingSystemDatabasePoolData> pools;
    std::string reason;
    std::int64_t servingCount = 0;
    friend bool operator==(const HostingSystemDatabasePoolsData&,
                           const HostingSystemDatabasePoolsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSystemDatabasePoolsData, (),
                      (action, automaticManagementScope, clusterName, clusterUuid, enabled,
                       freshnessSeconds, minimumServing, pendingCount, pools, reason, servingCount))

struct SetHostingSystemDatabasePoolManagementRequest {
    bool enabled = false;
    std::string reason;
    friend bool operator==(const SetHostingSystemDatabasePoolManagementRequest&,
                           const SetHostingSystemDatabasePoolManagementRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(SetHostingSystemDatabasePoolManagementRequest, (), (enabled, reason))

// The bytes of the operator's request file, read with the rules of an answer body. Members the
// request does not know are read past; writing the record afresh is what keeps them from ever
// being sent.
Result<SetHostingSystemDatabasePoolManagementRequest>
parse_set_hosting_system_database_pool_management_request(std::string_view file);

}  // namespace harbrix::api
