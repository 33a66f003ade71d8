/*
 * Forwards to the shared client and company openers, giving the email commands one place from
 * which they obtain either.
 */
#include "commands/email/prologue.hpp"

#include "store/access.hpp"

namespace harbrix::email {

Result<ApiClient> open_email_client(platform::Context& context, const GlobalOptions& globals) {
    return make_api_client(context, globals);
}

Result<CompanyClient> open_email_company(platform::Context& context, const GlobalOptions& globals) {
    return open_company_client(context, globals);
}

}  // namespace harbrix::email
