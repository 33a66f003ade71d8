#pragma once
// The reads of the company's GitHub repository connections that more than one command group
// makes: every connection with its selections, and the branches of one selected repository.

#include <cstdint>
#include <string_view>
#include <vector>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/connections/repository_connection.hpp"

namespace harbrix {

// One request, no paging; the connections in answer order, revoked ones included. Fails as
// "the GitHub connections".
Result<std::vector<api::HostingRepositoryConnectionData>> list_repository_connections(const ApiClient& client,
                                                                                     std::string_view company);

// Fails as "the branches of repository {repository_id} through connection {connection}".
Result<api::HostingRepositoryBranchesData> list_repository_branches(const ApiClient& client,
                                                                    std::string_view company,
                                                                    std::string_view connection,
                                                                    std::int64_t repository_id);

}  // namespace harbrix
