#pragma once
// The company's GitHub repository connections (the connections with their selections, and the
// branches of one selected repository) and its connections to old hosts.

#include "api/client/operation_names.hpp"
#include "model/connections/provider_connection.hpp"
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

using HostingProviderConnectionsShow =
    Operation<"hostingProviderConnections.show", Method::Get, "/c/{company}/hosting/provider/connections/{connectionUuid}",
              Ok<api::HostingProviderConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingProviderConnectionsStore =
    Operation<"hostingProviderConnections.store", Method::Post, "/c/{company}/hosting/provider/connections",
              Ok<api::HostingProviderConnectionData, 201>,
              Errors<Message<401>, Message<403>, On<422, api::ValidationErrorData>>,
              Body<api::StoreHostingProviderConnectionRequest>, CarriesCredentials>;

// Revokes the stored login; sent without a body.
using HostingProviderConnectionsRevoke =
    Operation<"hostingProviderConnections.revoke", Method::Post,
              "/c/{company}/hosting/provider/connections/{connectionUuid}/revoke",
              Ok<api::HostingProviderConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

// Replaces the whole definition.
using HostingProviderConnectionsUpdate =
    Operation<"hostingProviderConnections.update", Method::Put,
              "/c/{company}/hosting/provider/connections/{connectionUuid}",
              Ok<api::HostingProviderConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>,
              Body<api::UpdateHostingProviderConnectionRequest>, CarriesCredentials>;

using HostingProviderConnectionsDestroy =
    Operation<"hostingProviderConnections.destroy", Method::Delete,
              "/c/{company}/hosting/provider/connections/{connectionUuid}", Ok<NoContent, 204>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>>;

using ConnectionOperations =
    OperationList<HostingRepositoryConnectionIndex, HostingRepositoryConnectionBranches, HostingProviderConnectionsShow,
                  HostingProviderConnectionsStore, HostingProviderConnectionsRevoke, HostingProviderConnectionsUpdate,
                  HostingProviderConnectionsDestroy>;

}  // namespace harbrix::operations
