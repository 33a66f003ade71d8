#pragma once
// A mailbox's application passwords. `issue` creates one and shows nothing secret; `deliver`
// hands it over once, which is the only place its secret is ever shown; `revoke` begins its
// withdrawal; `list` reads every page.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email::app_token {
struct List;
struct Issue;
struct Revoke;
struct Deliver;
}  // namespace harbrix::cli::email::app_token

namespace harbrix {

Status run_email_app_token_list(platform::Context& context, const GlobalOptions& globals,
                                const cli::email::app_token::List& args);
Status run_email_app_token_issue(platform::Context& context, const GlobalOptions& globals,
                                 const cli::email::app_token::Issue& args);
Status run_email_app_token_revoke(platform::Context& context, const GlobalOptions& globals,
                                  const cli::email::app_token::Revoke& args);
Status run_email_app_token_deliver(platform::Context& context, const GlobalOptions& globals,
                                   const cli::email::app_token::Deliver& args);

}  // namespace harbrix
