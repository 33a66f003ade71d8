#pragma once
// The operations of the account's companies.

#include <vector>

#include "api/client/frame_operation.hpp"
#include "model/tenant/company.hpp"

namespace harbrix::operations {

using client::Errors;
using client::Message;
using client::Method;
using client::Ok;
using client::Operation;
using client::OperationList;

using CompanyIndex = Operation<"company.index", Method::Get, "/me/companies",
                               Ok<std::vector<api::CompanySummaryData>, 200>,
                               Errors<Message<401>>>;

using TenantOperations = OperationList<CompanyIndex>;

}  // namespace harbrix::operations
