#pragma once
// `harbrix email show` and `email names`: the company's mail service and the names attached to
// it, both from the one summary read.

#include "api/client/api_client.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/email/domains.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email {
struct Show;
struct Names;
}  // namespace harbrix::cli::email

namespace harbrix {

namespace email {
// GET the company's mail service summary; failures name "the company email service".
Result<api::EmailServiceSummaryData> read_company_email_service(const ApiClient& client,
                                                                std::string_view company);
}  // namespace email

Status run_email_show(platform::Context& context, const GlobalOptions& globals,
                      const cli::email::Show& args);
Status run_email_names(platform::Context& context, const GlobalOptions& globals,
                       const cli::email::Names& args);

}  // namespace harbrix
