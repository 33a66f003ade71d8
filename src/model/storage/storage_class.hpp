#pragma once
// A storage class registered on a cluster, as the platform offers it, and a client image disk:
// a disk that an application's container image no longer mounts, which keeps its data and counts
// against the environment's package until it is released.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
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

// `releasedAt` keeps the offset it was given. It is the one member that the array form may
// leave out at its end, which then still misses `sizeMib` and is refused as too short.
struct HostingClientImageDiskReleaseData {
    std::string application;
    bool applicationRemoved = false;  // the application no longer exists
    json::Defaulted<std::optional<json::DateTime>> releasedAt;  // none while the disk is retained
    std::int64_t sizeMib = 0;
    std::string uuid;
    std::string volume;  // the volume's name in the container image
    friend bool operator==(const HostingClientImageDiskReleaseData&,
                           const HostingClientImageDiskReleaseData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingClientImageDiskReleaseData, (),
                      (application, applicationRemoved, releasedAt, sizeMib, uuid, volume))

// The backends a class may be registered for; the catalogue only ever registers "ceph" and
// "local-path" from the command line.
enum class StorePlatformStorageClassRequestBackendType : std::uint8_t { ceph, cephfs, local_path, longhorn };
constexpr auto wire_words(StorePlatformStorageClassRequestBackendType) {
    return json::words("ceph", "cephfs", "local-path", "longhorn");
}

// Claim types are kept as their wire words ("application-files", "database-data",
// "redis-data"), in the order given and with repeats.
struct StorePlatformStorageClassRequest {
    StorePlatformStorageClassRequestBackendType backendType{};
    json::Uuid clusterUuid;
    std::optional<std::string> description;
    std::optional<bool> enabled;
    std::string kubernetesName;
    std::string name;
    std::optional<bool> restricted;  // left out: the API's default, an ordinary class
    std::vector<std::string> volumeTypes;
    friend bool operator==(const StorePlatformStorageClassRequest&,
                           const StorePlatformStorageClassRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StorePlatformStorageClassRequest, (),
                      (backendType, clusterUuid, description, enabled, kubernetesName, name, restricted,
                       volumeTypes))

// A member left out keeps what the catalogue holds.
struct UpdatePlatformStorageClassRequest {
    std::optional<std::string> description;
    std::string name;
    std::optional<bool> restricted;
    friend bool operator==(const UpdatePlatformStorageClassRequest&,
                           const UpdatePlatformStorageClassRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdatePlatformStorageClassRequest, (), (description, name, restricted))

struct SetEnabledPlatformStorageClassRequest {
    bool enabled = false;
    friend bool operator==(const SetEnabledPlatformStorageClassRequest&,
                           const SetEnabledPlatformStorageClassRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(SetEnabledPlatformStorageClassRequest, (), (enabled))

// The whole set the class serves afterwards.
struct UpdateVolumeTypesPlatformStorageClassRequest {
    std::vector<std::string> volumeTypes;
    friend bool operator==(const UpdateVolumeTypesPlatformStorageClassRequest&,
                           const UpdateVolumeTypesPlatformStorageClassRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateVolumeTypesPlatformStorageClassRequest, (), (volumeTypes))

struct SetDefaultPlatformStorageClassRequest {
    json::Uuid storageClassUuid;
    std::string volumeType;
    friend bool operator==(const SetDefaultPlatformStorageClassRequest&,
                           const SetDefaultPlatformStorageClassRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(SetDefaultPlatformStorageClassRequest, (), (storageClassUuid, volumeType))

}  // namespace harbrix::api
