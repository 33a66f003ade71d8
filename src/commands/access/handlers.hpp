/*
 * Declares the entry points of the access commands, one function for each. They share one shape:
 * the platform context, the global options and the command's own parsed arguments go in, and a
 * Status comes out. The argument types are only forward declared, which is enough for passing them
 * by reference. A source that reads their members, as grants.cpp does, must include the full
 * definitions from cli/tree/access.hpp.
 */
#pragma once
// `harbrix access`: an environment's SFTP access. Settings and recovery (settings.cpp), logins
// (users.cpp), their keys (keys.cpp) and passwords (passwords.cpp), grants of logins to company
// users (grants.cpp), and the reads of received logins and login attempts (received.cpp).
// Every write is made against the environment's declared generation, read in the same run.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::access {
// These names must stay in the same namespace as the full definitions; declared elsewhere, they
// would be separate types that are never completed.
struct Settings;
struct AccessSettingsSetArgs;
struct Recover;
struct Users;
struct User;
struct AccessUserSetArgs;
struct Grants;
struct Grant;
struct UnGrant;
struct Received;
struct Logins;
namespace user {
// Add and Remove also exist under `key`, so the handlers below spell out the nested namespace to
// tell them apart.
struct Add;
struct Remove;
}  // namespace user
namespace key {
struct Add;
struct Remove;
}  // namespace key
namespace password {
struct Set;
struct Clear;
}  // namespace password
}  // namespace harbrix::cli::access

namespace harbrix {

Status run_access_settings(platform::Context& context, const GlobalOptions& globals,
                           const cli::access::Settings& args);
Status run_access_settings_set(platform::Context& context, const GlobalOptions& globals,
                               const cli::access::AccessSettingsSetArgs& args);
Status run_access_recover(platform::Context& context, const GlobalOptions& globals,
                          const cli::access::Recover& args);

Status run_access_users(platform::Context& context, const GlobalOptions& globals, const cli::access::Users& args);
Status run_access_user_show(platform::Context& context, const GlobalOptions& globals,
                            const cli::access::User& args);
Status run_access_user_set(platform::Context& context, const GlobalOptions& globals,
                           const cli::access::AccessUserSetArgs& args);
Status run_access_user_add(platform::Context& context, const GlobalOptions& globals,
                           const cli::access::user::Add& args);
Status run_access_user_remove(platform::Context& context, const GlobalOptions& globals,
                              const cli::access::user::Remove& args);

// Takes key::Add, a different type from the user::Add of run_access_user_add despite the shared
// short name.
Status run_access_key_add(platform::Context& context, const GlobalOptions& globals,
                          const cli::access::key::Add& args);
Status run_access_key_remove(platform::Context& context, const GlobalOptions& globals,
                             const cli::access::key::Remove& args);

Status run_access_password_set(platform::Context& context, const GlobalOptions& globals,
                               const cli::access::password::Set& args);
Status run_access_password_clear(platform::Context& context, const GlobalOptions& globals,
                                 const cli::access::password::Clear& args);

// Reads and prints a single page of grants, with no gated write.
Status run_access_grants(platform::Context& context, const GlobalOptions& globals, const cli::access::Grants& args);
// Takes the ids of a user and of a login, and both must be uuids.
Status run_access_grant(platform::Context& context, const GlobalOptions& globals, const cli::access::Grant& args);
// Takes the id of the grant itself, which run_access_grants prints first on each line, not the
// user and login it joins.
Status run_access_un_grant(platform::Context& context, const GlobalOptions& globals,
                           const cli::access::UnGrant& args);

Status run_access_received(platform::Context& context, const GlobalOptions& globals,
                           const cli::access::Received& args);
Status run_access_logins(platform::Context& context, const GlobalOptions& globals, const cli::access::Logins& args);

}  // namespace harbrix
