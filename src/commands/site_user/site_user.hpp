#pragma once
// `harbrix site-user`: the people a company has given access to its sites. Every subcommand,
// a dry run included, needs a credential and a company before it looks at anything else.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::site_user {
struct List;
struct Show;
struct Disable;
struct Enable;
}  // namespace harbrix::cli::site_user

namespace harbrix {

Status run_site_user_list(platform::Context& context, const GlobalOptions& globals,
                          const cli::site_user::List& args);
Status run_site_user_show(platform::Context& context, const GlobalOptions& globals,
                          const cli::site_user::Show& args);
Status run_site_user_disable(platform::Context& context, const GlobalOptions& globals,
                             const cli::site_user::Disable& args);
Status run_site_user_enable(platform::Context& context, const GlobalOptions& globals,
                            const cli::site_user::Enable& args);

}  // namespace harbrix
