#pragma once
// What persistent storage the platform offers: the operator's catalogue of backends, registered
// classes, cluster defaults and claim types; the classes one cluster offers a company per volume
// type; and what a cluster reports about a registered class. Slugs and volume types are the
// API's words, kept as free text.

#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"
#include "model/hosting/environment_standing.hpp"
#include "model/storage/storage_class.hpp"

namespace harbrix::api {

struct HostingStorageCatalogueDataBackendsItem {
    bool enabled = false;
    std::string name;
    bool reportsUsedBytes = false;
    std::string slug;
    friend bool operator==(const HostingStorageCatalogueDataBackendsItem&,
                           const HostingStorageCatalogueDataBackendsItem&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageCatalogueDataBackendsItem, (),
                      (enabled, name, reportsUsedBytes, slug))

struct HostingStorageCatalogueDataVolumeTypesItem {
    std::string name;
    std::string slug;
    friend bool operator==(const HostingStorageCatalogueDataVolumeTypesItem&,
                           const HostingStorageCatalogueDataVolumeTypesItem&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageCatalogueDataVolumeTypesItem, (), (name, slug))

// The class from which one cluster allocates new claims of one claim type; also the answer of
// choosing it.
struct HostingStorageDefaultData {
    std::string clusterUuid;
    std::string storageClassName;
    std::string storageClassUuid;
    std::string volumeType;
    friend bool operator==(const HostingStorageDefaultData&, const HostingStorageDefaultData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageDefaultData, (),
                      (clusterUuid, storageClassName, storageClassUuid, volumeType))

struct HostingStorageCatalogueData {
    std::vector<HostingStorageCatalogueDataBackendsItem> backends;
    std::vector<HostingStorageClassData> classes;
    std::vector<HostingStorageDefaultData> defaults;
    std::vector<HostingStorageCatalogueDataVolumeTypesItem> volumeTypes;
    friend bool operator==(const HostingStorageCatalogueData&, const HostingStorageCatalogueData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageCatalogueData, (), (backends, classes, defaults, volumeTypes))

struct HostingOfferedStorageClassData {
    std::string description;
    std::optional<bool> encryptedAtRest;  // none: not reported
    std::string kubernetesName;
    std::string name;
    bool sharedAcrossNodes = false;
    std::string uuid;
    friend bool operator==(const HostingOfferedStorageClassData&,
                           const HostingOfferedStorageClassData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingOfferedStorageClassData, (),
                      (description, encryptedAtRest, kubernetesName, name, sharedAcrossNodes, uuid))

struct HostingVolumeTypeStorageOfferData {
    std::vector<HostingOfferedStorageClassData> classes;
    std::string volumeType;
    friend bool operator==(const HostingVolumeTypeStorageOfferData&,
                           const HostingVolumeTypeStorageOfferData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingVolumeTypeStorageOfferData, (), (classes, volumeType))

struct HostingClusterStorageOfferData {
    HostingClusterData cluster;
    bool placement = false;
    std::vector<HostingVolumeTypeStorageOfferData> volumeTypes;
    friend bool operator==(const HostingClusterStorageOfferData&,
                           const HostingClusterStorageOfferData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingClusterStorageOfferData, (), (cluster, placement, volumeTypes))

// None of the optional members: the cluster did not report it, or the class was not found.
struct HostingStorageClassObservationData {
    std::optional<bool> allowVolumeExpansion;
    bool backendMatches = false;  // the observed class matches the recorded backend
    std::optional<bool> encryptedAtRest;
    bool observed = false;  // found in the cluster
    std::optional<std::string> provisioner;
    std::optional<std::string> reason;  // why it was not observed
    std::optional<std::string> reclaimPolicy;
    std::optional<std::string> volumeBindingMode;
    friend bool operator==(const HostingStorageClassObservationData&,
                           const HostingStorageClassObservationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageClassObservationData, (),
                      (allowVolumeExpansion, backendMatches, encryptedAtRest, observed, provisioner,
                       reason, reclaimPolicy, volumeBindingMode))

}  // namespace harbrix::api
