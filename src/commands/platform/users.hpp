#pragma once
// `platform users`, `platform user-closure` and `platform user-roles set`: every account on the
// platform, one account's closure review, and the replacement of an account's platform roles.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command {
struct Users;
struct UserClosure;
namespace user_roles {
struct Set;
}  // namespace user_roles
}  // namespace harbrix::cli::platform_command

namespace harbrix {

Status run_platform_users(platform::Context& context, const GlobalOptions& globals,
                          const cli::platform_command::Users& args);
Status run_platform_user_closure(platform::Context& context, const GlobalOptions& globals,
                                 const cli::platform_command::UserClosure& args);
Status run_platform_user_roles_set(platform::Context& context, const GlobalOptions& globals,
                                   const cli::platform_command::user_roles::Set& args);

}  // namespace harbrix
