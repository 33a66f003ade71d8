#pragma once
// The operations of a company's hosting environments.

#include "api/client/frame_operation.hpp"
#include "model/hosting/environment_list.hpp"

namespace harbrix::operations {

using client::Errors;
using client::Message;
using client::Method;
using client::Ok;
using client::Operation;
using client::OperationList;
using client::Query;

using HostingEnvironmentIndex =
    Operation<"hostingEnvironment.index", Method::Get, "/c/{company}/hosting/environments",
              Ok<api::HostingEnvironmentPageData, 200>, Errors<Message<401>, Message<403>>,
              Query<"page", "perPage", "filter[name]", "sort">>;

using HostingOperations = OperationList<HostingEnvironmentIndex>;

}  // namespace harbrix::operations
