#pragma once
// One application's update surface: whether a new release of its bound ref is offered, and the
// pause that keeps it from being offered one.

#include "api/client/operation_names.hpp"
#include "model/applications/update_surface.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingApplicationUpdatesShow =
    Operation<"hosting.application-updates.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/updates",
              Ok<api::HostingUpdateSurfaceData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingApplicationUpdatesPause =
    Operation<"hosting.application-updates.pause", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/updates/pause",
              Ok<api::HostingUpdateSurfaceData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingApplicationUpdatesResume =
    Operation<"hosting.application-updates.resume", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/updates/resume",
              Ok<api::HostingUpdateSurfaceData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using ApplicationUpdateOperations =
    OperationList<HostingApplicationUpdatesShow, HostingApplicationUpdatesPause, HostingApplicationUpdatesResume>;

}  // namespace harbrix::operations
