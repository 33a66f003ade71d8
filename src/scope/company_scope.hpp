#pragma once
// Which company a company-scoped command is about: --company, else HARBRIX_COMPANY, else the
// company stored with the profile, else the account's only company.

#include <string>
#include <vector>

#include "core/global_options.hpp"
#include "api/client/api_client.hpp"
#include "api/client/call_error.hpp"
#include "model/tenant/company.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

// GET /me/companies.
ApiResult<std::vector<api::CompanySummaryData>, std::variant<api::CompanyIndexResponse401>>
list_my_companies(const ApiClient& client);

Result<std::string> resolve_company_scope(platform::Context& context, const GlobalOptions& cli,
                                          const ApiClient& client);

}  // namespace harbrix
