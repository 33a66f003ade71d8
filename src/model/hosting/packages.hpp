#pragma once
// The environment package catalogue, and the storage classes an environment may choose per
// volume type.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/databases/databases.hpp"
#include "model/hosting/environment_requests.hpp"
#include "model/hosting/resources.hpp"
#include "json/record.hpp"
#include "model/storage/storage_class.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct HostingEnvironmentPackageWorkloadData {
    std::string name;
    std::int64_t replicas = 0;
    HostingResourceData resources;  // of one replica
    std::string type;
    friend bool operator==(const HostingEnvironmentPackageWorkloadData&,
                           const HostingEnvironmentPackageWorkloadData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEnvironmentPackageWorkloadData, (), (name, replicas, resources, type))

struct HostingVolumeInputData {
    std::string name;
    std::int64_t sizeMib = 0;
    std::string type;
    friend bool operator==(const HostingVolumeInputData&, const HostingVolumeInputData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingVolumeInputData, (), (name, sizeMib, type))

// One package of the catalogue; `key` is what `--package` names.
struct HostingEnvironmentPackageData {
    bool billedFromCreation = false;
    HostingBudgetData budget;
    std::vector<HostingDatabaseInputData> databases;
    std::string key;
    std::vector<HostingVolumeInputData> volumes;
    std::vector<HostingEnvironmentPackageWorkloadData> workloads;
    friend bool operator==(const HostingEnvironmentPackageData&,
                           const HostingEnvironmentPackageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEnvironmentPackageData, (),
                      (billedFromCreation, budget, databases, key, volumes, workloads))

// The storage classes offered for one volume type, the one the environment selected and the
// one new claims take. The identifiers are the API's text, not parsed.
struct HostingEnvironmentStorageChoiceData {
    std::vector<HostingStorageClassData> classes;
    std::optional<std::string> effectiveName;
    std::optional<std::string> effectiveUuid;
    std::optional<std::string> selectedUuid;
    std::string volumeType;
    friend bool operator==(const HostingEnvironmentStorageChoiceData&,
                           const HostingEnvironmentStorageChoiceData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEnvironmentStorageChoiceData, (),
                      (classes, effectiveName, effectiveUuid, selectedUuid, volumeType))

// One claim type's class for future claims; absent members are left out.
struct UpdateHostingEnvironmentStorageRequest {
    std::optional<std::string> storageClass;
    std::optional<json::Uuid> storageClassUuid;
    VolumeType volumeType = VolumeType::application_files;
    friend bool operator==(const UpdateHostingEnvironmentStorageRequest&,
                           const UpdateHostingEnvironmentStorageRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingEnvironmentStorageRequest, (), (storageClass, storageClassUuid, volumeType))

Result<std::vector<HostingEnvironmentStorageChoiceData>>
parse_hosting_environment_storage_choice_data_list(std::string_view body);

}  // namespace harbrix::api
