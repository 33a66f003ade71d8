#pragma once
// The reads of one application's details that its writes follow: a staged WordPress import.

#include "api/client/operation_names.hpp"
#include "model/shared/application_import.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingWordpressImportShowImport =
    Operation<"hostingWordpressImport.showImport", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/import/{importUuid}",
              Ok<api::HostingApplicationImportData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using ApplicationDetailOperations = OperationList<HostingWordpressImportShowImport>;

}  // namespace harbrix::operations
