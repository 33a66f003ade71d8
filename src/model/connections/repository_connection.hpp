#pragma once
// The company's GitHub repository connections: each with the repository selections made
// through it, and the branches of one repository as a connection sees them.

#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/connections/repository_selection.hpp"

namespace harbrix::api {

// Only what an application's source binding looks up so far: the connection and the
// selections it offers, in answer order. Other members of the answer are skipped.
struct HostingRepositoryConnectionData {
    std::vector<HostingRepositorySelectionData> repositories;
    std::string uuid;
    friend bool operator==(const HostingRepositoryConnectionData&,
                           const HostingRepositoryConnectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRepositoryConnectionData, (), (repositories, uuid))

// `truncated`: the platform stopped listing early, so a branch missing from `branches` may
// still exist.
struct HostingRepositoryBranchesData {
    std::vector<std::string> branches;
    std::string defaultBranch;
    bool truncated = false;
    friend bool operator==(const HostingRepositoryBranchesData&,
                           const HostingRepositoryBranchesData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRepositoryBranchesData, (), (branches, defaultBranch, truncated))

// The index answer is a bare array of connections.
Result<std::vector<HostingRepositoryConnectionData>> parse_hosting_repository_connection_list(
    std::string_view body);
Result<HostingRepositoryBranchesData> parse_hosting_repository_branches_data(std::string_view body);

}  // namespace harbrix::api
