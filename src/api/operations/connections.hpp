#pragma once
// The company's GitHub repository connections: the connections with their selections, and the
// branches of one selected repository.

#include "api/client/operation_names.hpp"
#include "model/connections/repository_connection.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingRepositoryConnectionIndex =
    Operation<"hostingRepositoryConnection.index", Method::Get, "/c/{company}/hosting/repository-connections",
              Ok<std::vector<api::HostingRepositoryConnectionData>, 200>, Errors<Message<401>, Message<403>>>;

using HostingRepositoryConnectionBranches =
    Operation<"hostingRepositoryConnection.branches", Method::Get,
              "/c/{company}/hosting/repository-connections/{connectionUuid}/repositories/{repositoryId}/branches",
              Ok<api::HostingRepositoryBranchesData, 200>,
              Errors<Message<401>, Message<403>, On<422, api::HostingRefusalData>>>;

using ConnectionOperations = OperationList<HostingRepositoryConnectionIndex, HostingRepositoryConnectionBranches>;

}  // namespace harbrix::operations
