#pragma once
// The platform-wide reads of the top-level `system` and `diagnostics` commands: the API root's
// status, the namespaces and secret folders no live environment owns, and the platform's own
// diagnostics.

#include "api/client/operation_names.hpp"
#include "model/operator/diagnostics.hpp"
#include "model/operator/orphans.hpp"
#include "model/shared/api_status.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using ApiIndex = Operation<"index", Method::Get, "/", Ok<api::ApiStatusData, 200>>;

using PlatformHostingOrphans =
    Operation<"platform.hosting.orphans", Method::Get, "/platform/hosting/orphans", Ok<api::SystemOrphansData, 200>,
              Errors<Message<401>, On<403, api::MessageData>, On<409, api::MessageData>>>;

using PlatformDiagnostics =
    Operation<"platform.diagnostics", Method::Get, "/platform/diagnostics", Ok<api::PlatformDiagnosticsData, 200>,
              Errors<Message<401>, On<403, api::MessageData>>>;

using SystemOperations = OperationList<ApiIndex, PlatformHostingOrphans, PlatformDiagnostics>;

}  // namespace harbrix::operations
