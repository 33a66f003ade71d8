/*
 * Resolves the company through the client it has just built, so the client comes first; a failure
 * in either step returns at once.
 */
#include "commands/common/company_client.hpp"

#include "scope/company_scope.hpp"
#include "store/access.hpp"

namespace harbrix {

Result<CompanyClient> open_company_client(platform::Context& context, const GlobalOptions& globals) {
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::string company, resolve_company_scope(context, globals, client));
    return CompanyClient{std::move(client), std::move(company)};
}

}  // namespace harbrix
