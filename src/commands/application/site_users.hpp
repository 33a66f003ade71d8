/*
 * Declares the entry points of the site-user commands, one for the listing and one per act. The
 * argument structs are only forward-declared, which is enough for const references, so including
 * this header does not bring in the command tree; the implementation includes that to read the
 * members.
 */
#pragma once
// `harbrix application site-users` and `site-user <act>`: the people assigned to one
// application's sign-in, and the acts on one assignment.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct SiteUsers;
namespace site_user {
struct Invite;
struct Remove;
struct Resend;
struct Refresh;
}  // namespace site_user
}  // namespace harbrix::cli::application

namespace harbrix {

Status run_application_site_users(platform::Context& context, const GlobalOptions& globals,
                                  const cli::application::SiteUsers& args);
// This act and the three after it are writes that pass through the confirmation gate; the listing
// above does not.
Status run_application_site_user_invite(platform::Context& context, const GlobalOptions& globals,
                                        const cli::application::site_user::Invite& args);
Status run_application_site_user_remove(platform::Context& context, const GlobalOptions& globals,
                                        const cli::application::site_user::Remove& args);
Status run_application_site_user_resend(platform::Context& context, const GlobalOptions& globals,
                                        const cli::application::site_user::Resend& args);
Status run_application_site_user_refresh(platform::Context& context, const GlobalOptions& globals,
                                         const cli::application::site_user::Refresh& args);

}  // namespace harbrix
