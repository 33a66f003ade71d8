#pragma once
// The company's container-registry connections: the reads, the check of one reference, and
// the writes that store, restate, rotate, revoke and delete one.

#include <vector>

#include "api/client/operation_names.hpp"
#include "model/connections/registry_connection.hpp"
#include "model/connections/registry_connection_requests.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

// A bare array of connections: no page envelope.
using HostingRegistryConnectionsIndex =
    Operation<"hostingRegistryConnections.index", Method::Get, "/c/{company}/hosting/registry/connections",
              Ok<std::vector<api::HostingRegistryConnectionData>, 200>, Errors<Message<401>, Message<403>>>;

using HostingRegistryConnectionsShow =
    Operation<"hostingRegistryConnections.show", Method::Get,
              "/c/{company}/hosting/registry/connections/{connectionUuid}",
              Ok<api::HostingRegistryConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingRegistryConnectionsStore =
    Operation<"hostingRegistryConnections.store", Method::Post, "/c/{company}/hosting/registry/connections",
              Ok<api::HostingRegistryConnectionData, 201>,
              Errors<Message<401>, Message<403>, On<422, api::HostingRefusalData>>,
              Body<api::StoreHostingRegistryConnectionRequest>, CarriesCredentials>;

using HostingRegistryConnectionsUpdate =
    Operation<"hostingRegistryConnections.update", Method::Put,
              "/c/{company}/hosting/registry/connections/{connectionUuid}",
              Ok<api::HostingRegistryConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>,
              Body<api::UpdateHostingRegistryConnectionRequest>, CarriesCredentials>;

// Proves the stored credential reads one reference; the platform records the digest.
using HostingRegistryConnectionsCheck =
    Operation<"hostingRegistryConnections.check", Method::Post,
              "/c/{company}/hosting/registry/connections/{connectionUuid}/check",
              Ok<api::HostingRegistryCheckData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>,
              Body<api::CheckHostingRegistryConnectionRequest>>;

using HostingRegistryConnectionsRotate =
    Operation<"hostingRegistryConnections.rotate", Method::Post,
              "/c/{company}/hosting/registry/connections/{connectionUuid}/rotate",
              Ok<api::HostingRegistryConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>,
              Body<api::RotateHostingRegistryConnectionRequest>, CarriesCredentials>;

// Discards the stored secret; sent without a body.
using HostingRegistryConnectionsRevoke =
    Operation<"hostingRegistryConnections.revoke", Method::Post,
              "/c/{company}/hosting/registry/connections/{connectionUuid}/revoke",
              Ok<api::HostingRegistryConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingRegistryConnectionsDestroy =
    Operation<"hostingRegistryConnections.destroy", Method::Delete,
              "/c/{company}/hosting/registry/connections/{connectionUuid}", Ok<NoContent, 204>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>>;

using RegistryConnectionOperations =
    OperationList<HostingRegistryConnectionsIndex, HostingRegistryConnectionsShow, HostingRegistryConnectionsStore,
                  HostingRegistryConnectionsUpdate, HostingRegistryConnectionsCheck, HostingRegistryConnectionsRotate,
                  HostingRegistryConnectionsRevoke, HostingRegistryConnectionsDestroy>;

}  // namespace harbrix::operations
