#pragma once
// A storage class registered on a cluster, as the platform offers it.

#include <string>
#include <vector>

#include "json/record.hpp"

namespace harbrix::api {

struct HostingStorageClassData {
    std::string backendName;
    std::string backendType;
    std::string clusterName;
    std::string clusterUuid;
    std::string description;
    bool enabled = false;  // may be chosen for new allocations
    std::string kubernetesName;
    std::string name;
    bool reportsUsedBytes = false;
    bool restricted = false;  // offered only where an operator selects it
    std::string uuid;
    std::vector<std::string> volumeTypes;
    friend bool operator==(const HostingStorageClassData&, const HostingStorageClassData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageClassData, (),
                      (backendName, backendType, clusterName, clusterUuid, description, enabled,
                       kubernetesName, name, reportsUsedBytes, restricted, uuid, volumeTypes))

}  // namespace harbrix::api
