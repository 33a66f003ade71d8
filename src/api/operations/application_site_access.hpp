#pragma once
// The sign-in protection in front of one application's site.

#include "api/client/operation_names.hpp"
#include "model/hosting/site_access.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingApplicationSiteAccessShow =
    Operation<"hosting.application-site-access.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/site-access",
              Ok<api::HostingSiteAccessData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using ApplicationSiteAccessOperations = OperationList<HostingApplicationSiteAccessShow>;

}  // namespace harbrix::operations
