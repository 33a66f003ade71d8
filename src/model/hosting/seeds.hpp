#pragma once
// Seeds: the platform's prepared content that a new environment's database may be seeded
// from. A definition prepares one workload type for the platform or for one company, records
// built versions (each with its content contract and its placements on clusters) and selects
// one of them. The answers keep the API's words and times as text; the requests an operator
// sends parse their UUIDs before anything is sent.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/hosting/environment_standing.hpp"
#include "model/hosting/seed_placements.hpp"
#include "model/storage/storage_class.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct HostingSeedContentContractData {
    std::vector<std::string> forbiddenPaths;
    std::optional<std::string> markerFile;
    std::string presenceFile;
    std::string treeSource;
    friend bool operator==(const HostingSeedContentContractData&,
                           const HostingSeedContentContractData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSeedContentContractData, (),
                      (forbiddenPaths, markerFile, presenceFile, treeSource))

struct HostingSeedVersionData {
    HostingSeedContentContractData contentContract;  // what the adoption step verifies
    std::string createdAt;
    std::vector<HostingSeedPlacementData> placements;
    std::string recipeRevision;
    std::optional<std::string> releaseUuid;  // the release artifact it was built from, if any
    std::string runtimeImageDigest;
    std::string sourceChecksum;
    std::string sourceCommit;
    std::string sourceRelease;
    std::string uuid;
    friend bool operator==(const HostingSeedVersionData&, const HostingSeedVersionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSeedVersionData, (),
                      (contentContract, createdAt, placements, recipeRevision, releaseUuid,
                       runtimeImageDigest, sourceChecksum, sourceCommit, sourceRelease, uuid))

// `preparationMode`, `scope` and `workloadType` hold whatever word the API sends.
struct HostingSeedDefinitionData {
    std::optional<std::string> companySlug;  // none for a platform-scoped seed
    std::string createdAt;
    bool enabled = false;  // may serve new claims
    std::string preparationMode;
    std::string scope;
    std::optional<std::string> selectedVersionUuid;
    std::string uuid;
    std::vector<HostingSeedVersionData> versions;
    std::string workloadType;
    friend bool operator==(const HostingSeedDefinitionData&, const HostingSeedDefinitionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSeedDefinitionData, (),
                      (companySlug, createdAt, enabled, preparationMode, scope, selectedVersionUuid,
                       uuid, versions, workloadType))

struct HostingSeedImageChoiceData {
    std::string key;
    std::string reference;
    friend bool operator==(const HostingSeedImageChoiceData&,
                           const HostingSeedImageChoiceData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSeedImageChoiceData, (), (key, reference))

// The values on offer for new definitions and placements; the word lists as the API sends them.
struct HostingSeedCatalogueChoicesData {
    std::vector<HostingClusterData> clusters;
    std::vector<HostingSeedImageChoiceData> images;
    std::vector<std::string> preparationModes;
    std::vector<std::string> scopes;
    std::vector<HostingStorageClassData> sourceStorageClasses;  // a prepared image may be built from
    std::vector<std::string> workloadTypes;
    friend bool operator==(const HostingSeedCatalogueChoicesData&,
                           const HostingSeedCatalogueChoicesData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSeedCatalogueChoicesData, (),
                      (clusters, images, preparationModes, scopes, sourceStorageClasses,
                       workloadTypes))

struct HostingSeedCatalogueData {
    std::optional<HostingSeedCatalogueChoicesData> choices;  // none: the choices are unavailable
    std::vector<HostingSeedDefinitionData> definitions;
    friend bool operator==(const HostingSeedCatalogueData&, const HostingSeedCatalogueData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSeedCatalogueData, (), (choices, definitions))

// The content contract of a version being recorded, as the operator's contract file holds it.
// `markerFile` keeps the file's three states (left out, null, a path) all the way to the
// request, since the API reads a null marker differently from none; it may also be left off
// the end of the array form.
struct StoreHostingSeedVersionRequestContentContract {
    std::vector<std::string> forbiddenPaths;
    json::Tristate<std::string> markerFile;
    std::string presenceFile;
    std::string treeSource;
    friend bool operator==(const StoreHostingSeedVersionRequestContentContract&,
                           const StoreHostingSeedVersionRequestContentContract&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingSeedVersionRequestContentContract, (),
                      (forbiddenPaths, markerFile, presenceFile, treeSource))

struct StoreHostingSeedVersionRequest {
    StoreHostingSeedVersionRequestContentContract contentContract;
    std::string recipeRevision;
    json::Defaulted<std::optional<json::Uuid>> releaseUuid;
    std::string runtimeImageDigest;
    std::string sourceChecksum;
    std::string sourceCommit;  // the full object id
    std::string sourceRelease;
    friend bool operator==(const StoreHostingSeedVersionRequest&,
                           const StoreHostingSeedVersionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingSeedVersionRequest, (),
                      (contentContract, recipeRevision, releaseUuid, runtimeImageDigest,
                       sourceChecksum, sourceCommit, sourceRelease))

struct PromoteHostingSeedVersionRequest {
    json::Uuid versionUuid;  // becomes the definition's selected version
    friend bool operator==(const PromoteHostingSeedVersionRequest&,
                           const PromoteHostingSeedVersionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(PromoteHostingSeedVersionRequest, (), (versionUuid))

// The bytes of a content-contract file, read as one whole document under the answer body rules;
// members the contract does not know are dropped and never sent. The file's own checks (a
// regular file, its size) are the command's.
Result<StoreHostingSeedVersionRequestContentContract>
parse_store_hosting_seed_version_request_content_contract(std::string_view file);

// Conversions of the values the seed commands build; failures carry no position.
Result<StoreHostingSeedVersionRequest> convert_value_to_store_hosting_seed_version_request(
    const json::Json& value);
Result<PromoteHostingSeedVersionRequest> convert_value_to_promote_hosting_seed_version_request(
    const json::Json& value);

}  // namespace harbrix::api
