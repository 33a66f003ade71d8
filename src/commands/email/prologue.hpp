#pragma once
// How every email command starts: the API client first, then, for the commands that act in a
// company, the company. `email submit` makes neither; `import-schema` and `pool` need no
// company. A failure of either step ends the command before any email operation is sent.

#include "commands/common/company_client.hpp"

namespace harbrix::email {

Result<ApiClient> open_email_client(platform::Context& context, const GlobalOptions& globals);
Result<CompanyClient> open_email_company(platform::Context& context, const GlobalOptions& globals);

}  // namespace harbrix::email
