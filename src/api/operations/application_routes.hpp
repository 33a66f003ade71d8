#pragma once
// The path routes between the applications of one environment.

#include "api/client/operation_names.hpp"
#include "model/applications/routes.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

// The whole route set in one answer: the API does not page it.
using HostingApplicationRouteIndex =
    Operation<"hostingApplicationRoute.index", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/application-routes",
              Ok<api::HostingApplicationRoutePageData, 200>, Errors<Message<401>, Message<403>>>;

using ApplicationRouteOperations = OperationList<HostingApplicationRouteIndex>;

}  // namespace harbrix::operations
