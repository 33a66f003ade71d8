#pragma once
// One document fetched again from a selected repository, with the repository, path, commit and
// branch or tag it was read from. `fetchedAt` is the API's text.

#include <optional>
#include <string>
#include <string_view>

#include "json/record.hpp"
#include "model/hosting/configuration.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct HostingSourceSnapshotData {
    std::optional<std::string> branch;
    std::string commitSha;
    std::string configPath;
    std::string document;
    std::string fetchedAt;
    std::string name;
    std::string owner;
    std::string repositoryId;
    std::optional<HostingConfigurationRepositorySourceData> source;
    std::optional<std::string> sourceProof;
    std::optional<std::string> tag;
    friend bool operator==(const HostingSourceSnapshotData&, const HostingSourceSnapshotData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSourceSnapshotData, (),
                      (branch, commitSha, configPath, document, fetchedAt, name, owner, repositoryId,
                       source, sourceProof, tag))

}  // namespace harbrix::api
