#pragma once
// The read of how one application is deployed: its source, builds and releases, what was asked
// for and what runs.

#include "api/client/operation_names.hpp"
#include "model/applications/deployment.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingDeploymentShow =
    Operation<"hostingDeployment.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/deployment",
              Ok<api::HostingDeploymentData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using ApplicationDeploymentOperations = OperationList<HostingDeploymentShow>;

}  // namespace harbrix::operations
