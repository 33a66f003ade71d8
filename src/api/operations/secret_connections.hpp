#pragma once
// An environment's connections to an outside secret manager: the reads, the preview of a
// refresh, the reachability test, and the writes on a connection and its mappings.

#include "api/client/operation_names.hpp"
#include "model/hosting/external_secret_requests.hpp"
#include "model/hosting/external_secrets.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingExternalSecretIndex =
    Operation<"hostingExternalSecret.index", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/secret-connections",
              Ok<api::HostingExternalSecretCollectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingExternalSecretShow =
    Operation<"hostingExternalSecret.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/secret-connections/{connectionUuid}",
              Ok<api::HostingExternalSecretConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingExternalSecretPreview =
    Operation<"hostingExternalSecret.preview", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/secret-connections/{connectionUuid}/preview",
              Ok<api::HostingExternalSecretPreviewData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

// A check, not a change: sent without a body.
using HostingExternalSecretTest =
    Operation<"hostingExternalSecret.test", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/secret-connections/{connectionUuid}/test",
              Ok<api::HostingExternalSecretTestData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>>>;

using HostingExternalSecretStore =
    Operation<"hostingExternalSecret.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/secret-connections",
              Ok<api::HostingExternalSecretConnectionData, 200, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>,
              Body<api::StoreHostingExternalSecretRequest>, CarriesCredentials>;

using HostingExternalSecretLink =
    Operation<"hostingExternalSecret.link", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/secret-connections/{connectionUuid}/links",
              Ok<api::HostingExternalSecretConnectionData, 200, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::LinkHostingExternalSecretRequest>>;

using HostingExternalSecretUnlink =
    Operation<"hostingExternalSecret.unlink", Method::Delete,
              "/c/{company}/hosting/environments/{environmentUuid}/secret-connections/{connectionUuid}/links/"
              "{referenceUuid}",
              Ok<api::HostingExternalSecretConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingExternalSecretSync =
    Operation<"hostingExternalSecret.sync", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/secret-connections/{connectionUuid}/sync",
              Ok<api::HostingExternalSecretConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>>>;

using HostingExternalSecretRotate =
    Operation<"hostingExternalSecret.rotate", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/secret-connections/{connectionUuid}/rotate",
              Ok<api::HostingExternalSecretConnectionData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<409, api::MessageData>,
                     Validation<422>>,
              Body<api::RotateHostingExternalSecretRequest>, CarriesCredentials>;

using HostingExternalSecretRevoke =
    Operation<"hostingExternalSecret.revoke", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/secret-connections/{connectionUuid}/revoke",
              Ok<api::HostingExternalSecretRevocationData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingExternalSecretDestroy =
    Operation<"hostingExternalSecret.destroy", Method::Delete,
              "/c/{company}/hosting/environments/{environmentUuid}/secret-connections/{connectionUuid}",
              Ok<NoContent, 204>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using SecretConnectionOperations =
    OperationList<HostingExternalSecretIndex, HostingExternalSecretShow, HostingExternalSecretPreview,
                  HostingExternalSecretTest, HostingExternalSecretStore, HostingExternalSecretLink,
                  HostingExternalSecretUnlink, HostingExternalSecretSync, HostingExternalSecretRotate,
                  HostingExternalSecretRevoke, HostingExternalSecretDestroy>;

}  // namespace harbrix::operations
