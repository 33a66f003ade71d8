#pragma once
// The review the platform gives before an application is removed.

#include "api/client/operation_names.hpp"
#include "model/applications/removal.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingApplicationShowRemoval =
    Operation<"hostingApplication.showRemoval", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/removal",
              Ok<api::HostingApplicationRemovalReviewData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using ApplicationRemovalOperations = OperationList<HostingApplicationShowRemoval>;

}  // namespace harbrix::operations
