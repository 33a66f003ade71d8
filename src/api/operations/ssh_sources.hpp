#pragma once
// The company's Git-over-SSH sources: connections to Git repositories that the platform fetches
// with a deploy key of its own, once a person has confirmed the server's host key.

#include <vector>

#include "api/client/operation_names.hpp"
#include "model/connections/repository_selection.hpp"
#include "model/connections/ssh_source_requests.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingSshSourcesIndex =
    Operation<"hostingSshSources.index", Method::Get, "/c/{company}/hosting/source/ssh/connections",
              Ok<std::vector<api::HostingSshSourceConnectionData>, 200>, Errors<Message<401>, Message<403>>>;

using HostingSshSourcesStore =
    Operation<"hostingSshSources.store", Method::Post, "/c/{company}/hosting/source/ssh/connections",
              Ok<api::HostingSshSourceCreatedData, 201>,
              Errors<Message<401>, Message<403>, On<422, api::HostingRefusalData>>,
              Body<api::StoreHostingSshSourceRequest>>;

using HostingSshSourcesShow =
    Operation<"hostingSshSources.show", Method::Get, "/c/{company}/hosting/source/ssh/connections/{connectionUuid}",
              Ok<api::HostingSshSourceConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingSshSourcesUpdate =
    Operation<"hostingSshSources.update", Method::Patch,
              "/c/{company}/hosting/source/ssh/connections/{connectionUuid}",
              Ok<api::HostingSshSourceConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>,
              Body<api::UpdateHostingSshSourceRequest>>;

using HostingSshSourcesConfirmHostKey =
    Operation<"hostingSshSources.confirmHostKey", Method::Post,
              "/c/{company}/hosting/source/ssh/connections/{connectionUuid}/host-key/confirm",
              Ok<api::HostingSshSourceConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>,
              Body<api::ConfirmHostingSshSourceHostKeyRequest>>;

using HostingSshSourcesVerify =
    Operation<"hostingSshSources.verify", Method::Post,
              "/c/{company}/hosting/source/ssh/connections/{connectionUuid}/verify",
              Ok<api::HostingSshSourceConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>>;

using HostingSshSourcesRotateKey =
    Operation<"hostingSshSources.rotateKey", Method::Post,
              "/c/{company}/hosting/source/ssh/connections/{connectionUuid}/deploy-key/rotate",
              Ok<api::HostingSshSourceConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>>;

using HostingSshSourcesRevoke =
    Operation<"hostingSshSources.revoke", Method::Post,
              "/c/{company}/hosting/source/ssh/connections/{connectionUuid}/revoke",
              Ok<api::HostingSshSourceConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using SshSourceOperations =
    OperationList<HostingSshSourcesIndex, HostingSshSourcesStore, HostingSshSourcesShow, HostingSshSourcesUpdate,
                  HostingSshSourcesConfirmHostKey, HostingSshSourcesVerify, HostingSshSourcesRotateKey,
                  HostingSshSourcesRevoke>;

}  // namespace harbrix::operations
