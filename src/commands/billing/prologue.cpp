/*
 * Opens the API client and, for commands about one company, pairs it with the resolved company.
 */
#include "commands/billing/prologue.hpp"

#include <chrono>
#include <utility>

#include "commands/billing/inputs.hpp"
#include "store/access.hpp"

namespace harbrix::billing {

Result<ApiClient> open_billing_client(platform::Context& context, const GlobalOptions& globals) {
    return make_api_client(context, globals);
}

Result<CompanyClient> open_billing_company(platform::Context& context, const GlobalOptions& globals) {
    HARBRIX_TRY(ApiClient client, open_billing_client(context, globals));
    // Resolving the company uses the client, so the client is moved into the result only
    // afterwards.
    HARBRIX_TRY(std::string company, resolve_billing_company(context, globals, client));
    return CompanyClient{std::move(client), std::move(company)};
}
}  // namespace harbrix::billing
