#pragma once
// Closing a client company from the operator side: the review that says what a closure would
// find (`platform company-closure`), the request made against that review
// (`platform company-close`), and the acceptance that makes the platform act on it
// (`platform company-close-accept`).

#include <string_view>

#include "api/client/api_client.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/tenant/company_closure.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command {
struct CompanyClosure;
struct CompanyCloseArgs;
struct CompanyCloseAcceptArgs;
}  // namespace harbrix::cli::platform_command

namespace harbrix {

// One fresh review of the company as typed; its failure is finished and names the slug.
Result<api::CompanyClosureReviewData> read_company_closure_review(const ApiClient& client, std::string_view slug);

std::string render_company_closure_review(const api::CompanyClosureReviewData& review);

Status run_platform_company_closure(platform::Context& context, const GlobalOptions& globals,
                                    const cli::platform_command::CompanyClosure& args);
Status run_platform_company_close(platform::Context& context, const GlobalOptions& globals,
                                  const cli::platform_command::CompanyCloseArgs& args);
Status run_platform_company_close_accept(platform::Context& context, const GlobalOptions& globals,
                                         const cli::platform_command::CompanyCloseAcceptArgs& args);

}  // namespace harbrix
