#pragma once
// Closing a client company from the operator side: the review that says what a closure would
// find (`platform company-closure`), the request made against that review
// (`platform company-close`), and the acceptance that makes the platform act on it
// (`platform company-close-accept`).

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command {
struct CompanyClosure;
struct CompanyCloseArgs;
struct CompanyCloseAcceptArgs;
}  // namespace harbrix::cli::platform_command

namespace harbrix {

Status run_platform_company_closure(platform::Context& context, const GlobalOptions& globals,
                                    const cli::platform_command::CompanyClosure& args);
Status run_platform_company_close(platform::Context& context, const GlobalOptions& globals,
                                  const cli::platform_command::CompanyCloseArgs& args);
Status run_platform_company_close_accept(platform::Context& context, const GlobalOptions& globals,
                                         const cli::platform_command::CompanyCloseAcceptArgs& args);

}  // namespace harbrix
