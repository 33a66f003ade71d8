/*
 * Declares the entry points of the account commands, each taking the platform context, the global
 * options and a struct of its own arguments. The structs are forward declared, so this header
 * stays independent of the command tree that defines them; an implementation that reads their
 * fields needs the full definitions. Nested namespaces mirror the subcommands and keep repeated
 * names apart. Results come back as a Status, with the printing done inside each command.
 */
#pragma once
// `harbrix auth`: the account's own operations. Three verbs work before there is a session
// (sign-up and the password-reset journey) and reach only the API's address; `logout` works
// from the profile's stored credential alone; every other verb acts with the signed-in access.
// Each write describes itself and passes the gate before it reads any of its inputs (secrets,
// request files, images), so a dry run opens no file and reads no standard input.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {
namespace auth {
// Declared but incomplete: references to these types are fine, but creating one or reading a field
// needs the defining header.
struct Factors;
struct Notifications;
struct SentEmail;
struct SentEmailShow;
struct Password;
struct Profile;
struct Register;
struct ForgotPassword;
struct ResetPassword;
struct VerifyEmail;
struct Logout;
namespace factors {
// The issuing verbs take an output path in their arguments rather than printing what they receive.
struct BeginTotp;
struct ConfirmTotp;
struct RemoveTotp;
struct RecoveryCodes;
struct RemovePasskey;
}  // namespace factors
namespace push {
// A different type from auth::Register, which holds the sign-up arguments; only the namespace
// tells them apart.
struct Register;
struct Remove;
}  // namespace push
namespace closure {
struct Request;
struct Show;
}  // namespace closure
namespace notifications {
struct Read;
struct ReadAll;
}  // namespace notifications
namespace impersonate {
struct Start;
// Shares its name with harbrix::Status, the return type of these functions. A using directive for
// this namespace inside harbrix would make a bare Status ambiguous, so spell the namespace out.
struct Status;
struct Stop;
struct List;
struct End;
}  // namespace impersonate
namespace picture {
struct Set;
struct Remove;
}  // namespace picture
}  // namespace auth
}  // namespace harbrix::cli

namespace harbrix {

// Without a session.
Status run_auth_register(platform::Context& context, const GlobalOptions& globals, const cli::auth::Register& args);
// Checks the address before the gate, so even a dry run refuses a malformed one.
Status run_auth_forgot_password(platform::Context& context, const GlobalOptions& globals,
                                const cli::auth::ForgotPassword& args);
// Takes the reset token from the global token file or standard input options and the new password
// from the verb's own options.
Status run_auth_reset_password(platform::Context& context, const GlobalOptions& globals,
                               const cli::auth::ResetPassword& args);

// From the stored credential alone.
Status run_auth_logout(platform::Context& context, const GlobalOptions& globals, const cli::auth::Logout& args);

// Signed in.
Status run_auth_password(platform::Context& context, const GlobalOptions& globals, const cli::auth::Password& args);
// Its arguments are unused; the parameter keeps the signature in line with the other commands.
Status run_auth_verify_email(platform::Context& context, const GlobalOptions& globals,
                             const cli::auth::VerifyEmail& args);
// The API's update carries both name and address, so a change to one costs an extra request that
// reads the other.
Status run_auth_profile(platform::Context& context, const GlobalOptions& globals, const cli::auth::Profile& args);
Status run_auth_picture_set(platform::Context& context, const GlobalOptions& globals,
                            const cli::auth::picture::Set& args);
Status run_auth_picture_remove(platform::Context& context, const GlobalOptions& globals,
                               const cli::auth::picture::Remove& args);
Status run_auth_push_register(platform::Context& context, const GlobalOptions& globals,
                              const cli::auth::push::Register& args);
Status run_auth_push_remove(platform::Context& context, const GlobalOptions& globals,
                            const cli::auth::push::Remove& args);
Status run_auth_notifications(platform::Context& context, const GlobalOptions& globals,
                              const cli::auth::Notifications& args);
Status run_auth_notifications_read(platform::Context& context, const GlobalOptions& globals,
                                   const cli::auth::notifications::Read& args);
Status run_auth_notifications_read_all(platform::Context& context, const GlobalOptions& globals,
                                       const cli::auth::notifications::ReadAll& args);
Status run_auth_closure_show(platform::Context& context, const GlobalOptions& globals,
                             const cli::auth::closure::Show& args);
Status run_auth_closure_request(platform::Context& context, const GlobalOptions& globals,
                                const cli::auth::closure::Request& args);
Status run_auth_sent_email(platform::Context& context, const GlobalOptions& globals,
                           const cli::auth::SentEmail& args);
Status run_auth_sent_email_show(platform::Context& context, const GlobalOptions& globals,
                                const cli::auth::SentEmailShow& args);

// The impersonation argument types are written out in full, as with the other nested groups,
// because names such as Start and List mean little by themselves.
Status run_auth_impersonate_start(platform::Context& context, const GlobalOptions& globals,
                                  const cli::auth::impersonate::Start& args);
Status run_auth_impersonate_status(platform::Context& context, const GlobalOptions& globals,
                                   const cli::auth::impersonate::Status& args);
Status run_auth_impersonate_stop(platform::Context& context, const GlobalOptions& globals,
                                 const cli::auth::impersonate::Stop& args);
Status run_auth_impersonate_list(platform::Context& context, const GlobalOptions& globals,
                                 const cli::auth::impersonate::List& args);
Status run_auth_impersonate_end(platform::Context& context, const GlobalOptions& globals,
                                const cli::auth::impersonate::End& args);

// A read, so it passes no gate; it prints the inventory in a document whose kind is "factors".
Status run_auth_factors(platform::Context& context, const GlobalOptions& globals, const cli::auth::Factors& args);
// Creates the private output file before asking the API, so a path already in use is refused while
// nothing has been issued.
Status run_auth_factors_begin_totp(platform::Context& context, const GlobalOptions& globals,
                                   const cli::auth::factors::BeginTotp& args);
// Sends a code read from a file or standard input, and prints the refreshed factor inventory
// rather than a message.
Status run_auth_factors_confirm_totp(platform::Context& context, const GlobalOptions& globals,
                                     const cli::auth::factors::ConfirmTotp& args);
// Shares its issuing path with begin_totp, including the removal of the output file when a later
// step fails. The new codes replace the old ones, so a failure after the request tells the user to
// issue another set.
Status run_auth_factors_recovery_codes(platform::Context& context, const GlobalOptions& globals,
                                       const cli::auth::factors::RecoveryCodes& args);
// Needs no identifier, whereas removing a passkey names the one to remove.
Status run_auth_factors_remove_totp(platform::Context& context, const GlobalOptions& globals,
                                    const cli::auth::factors::RemoveTotp& args);
Status run_auth_factors_remove_passkey(platform::Context& context, const GlobalOptions& globals,
                                       const cli::auth::factors::RemovePasskey& args);

}  // namespace harbrix
