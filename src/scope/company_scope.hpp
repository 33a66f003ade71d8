#pragma once
// Which company a company-scoped command is about: --company, else HARBRIX_COMPANY, else the
// company stored with the profile, else the account's only company.

#include <string>
#include <vector>

#include "core/global_options.hpp"
#include "api/client/api_client.hpp"
#include "api/operations/tenant.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

// GET /me/companies.
operations::CompanyIndex::Result list_my_companies(const ApiClient& client);

Result<std::string> resolve_company_scope(platform::Context& context, const GlobalOptions& cli,
                                          const ApiClient& client);

}  // namespace harbrix
