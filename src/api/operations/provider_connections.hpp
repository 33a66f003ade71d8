#pragma once
// The company's connections to old hosts as the provider-connections commands reach them: the
// list, the login rotation and the checks run from an environment.

#include <vector>

#include "api/client/operation_names.hpp"
#include "model/connections/provider_check.hpp"
#include "model/connections/provider_check_request.hpp"
#include "model/connections/provider_connection.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

// `retention` filters by credential mode; without it the platform lists the saved ones.
using HostingProviderConnectionsIndex =
    Operation<"hostingProviderConnections.index", Method::Get, "/c/{company}/hosting/provider/connections",
              Ok<std::vector<api::HostingProviderConnectionData>, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>, Query<"retention">>;

using HostingProviderConnectionsChecksShow =
    Operation<"hostingProviderConnections.checks.show", Method::Get,
              "/c/{company}/hosting/provider/connections/checks/{checkUuid}",
              Ok<api::HostingProviderCheckData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingProviderConnectionsCheck =
    Operation<"hostingProviderConnections.check", Method::Post,
              "/c/{company}/hosting/provider/connections/{connectionUuid}/check",
              Ok<api::HostingProviderCheckData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>,
              Body<api::StoreHostingProviderConnectionCheckRequest>>;

// Without a body (only `content-length: 0`) the platform rotates the key pair it generated.
using HostingProviderConnectionsRotate =
    Operation<"hostingProviderConnections.rotate", Method::Post,
              "/c/{company}/hosting/provider/connections/{connectionUuid}/rotate",
              Ok<api::HostingProviderConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>,
              OptionalBody<api::RotateHostingProviderConnectionRequest>, CarriesCredentials>;

using ProviderConnectionOperations =
    OperationList<HostingProviderConnectionsIndex, HostingProviderConnectionsChecksShow,
                  HostingProviderConnectionsCheck, HostingProviderConnectionsRotate>;

}  // namespace harbrix::operations
