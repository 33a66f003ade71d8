#pragma once
// The operations of the account's companies.

#include <vector>

#include "api/client/operation_names.hpp"
#include "model/tenant/company.hpp"

namespace harbrix::operations {

using CompanyIndex = Operation<"company.index", Method::Get, "/me/companies",
                               Ok<std::vector<api::CompanySummaryData>, 200>,
                               Errors<Message<401>>>;

using TenantOperations = OperationList<CompanyIndex>;

}  // namespace harbrix::operations
