#pragma once
// `harbrix environment site-access`, `site-access-set`, `site-users` and `site-user <act>`: the
// sign-in gate in front of an environment's sites and the people who may pass it. The read of
// the gate, the site-user writes and their texts, shared with the application group, are in
// site_users_shared.hpp: the command tree includes this header and reads no records.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct SiteAccess;
struct SiteAccessSetArgs;
struct SiteUsersArgs;
namespace site_user {
struct Invite;
struct Resend;
struct Refresh;
struct Remove;
}  // namespace site_user
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_site_access(platform::Context& context, const GlobalOptions& globals,
                       const cli::environment::SiteAccess& args);
Status run_site_access_set(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::SiteAccessSetArgs& args);
Status run_environment_site_users(platform::Context& context, const GlobalOptions& globals,
                                  const cli::environment::SiteUsersArgs& args);
Status run_site_user_invite(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::site_user::Invite& args);
Status run_site_user_resend(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::site_user::Resend& args);
Status run_site_user_refresh(platform::Context& context, const GlobalOptions& globals,
                             const cli::environment::site_user::Refresh& args);
Status run_site_user_remove(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::site_user::Remove& args);

}  // namespace harbrix
