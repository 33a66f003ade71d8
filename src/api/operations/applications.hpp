#pragma once
// The operations on the applications of one environment.

#include "api/client/operation_names.hpp"
#include "model/applications/application_record.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

// The whole list in one answer: the API does not page it.
using HostingApplicationIndex =
    Operation<"hostingApplication.index", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications",
              Ok<api::HostingApplicationPageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingApplicationShow =
    Operation<"hostingApplication.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}",
              Ok<api::HostingApplicationData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using ApplicationOperations = OperationList<HostingApplicationIndex, HostingApplicationShow>;

}  // namespace harbrix::operations
