#pragma once
// A storage class as the cluster declares it, recorded by a migration review so that the
// destination the operator confirmed can be told from one changed since.

#include <string>

#include "json/record.hpp"

namespace harbrix::api {

struct HostingVolumeMigrationStorageClassSnapshotData {
    bool allowVolumeExpansion = false;
    std::string configurationSha256;
    bool encrypted = false;
    std::string encryptionKmsId;
    std::string kubernetesName;
    std::string kubernetesUid;
    std::string provisioner;
    std::string reclaimPolicy;
    std::string storageClassUuid;  // the `uuid` of the registered class
    std::string volumeBindingMode;
    friend bool operator==(const HostingVolumeMigrationStorageClassSnapshotData&,
                           const HostingVolumeMigrationStorageClassSnapshotData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingVolumeMigrationStorageClassSnapshotData, (),
                      (allowVolumeExpansion, configurationSha256, encrypted, encryptionKmsId,
                       kubernetesName, kubernetesUid, provisioner, reclaimPolicy, storageClassUuid,
                       volumeBindingMode))

}  // namespace harbrix::api
