#pragma once
// `harbrix email sending-credential`: the application credentials of a company's sender. A
// token is shown once, in the answer of the add or rotate that made it, and stored nowhere.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email::sending_credential {
struct List;
struct Add;
struct Rotate;
struct Revoke;
}  // namespace harbrix::cli::email::sending_credential

namespace harbrix {

Status run_email_sending_credential_list(platform::Context& context, const GlobalOptions& globals,
                                         const cli::email::sending_credential::List& args);
Status run_email_sending_credential_add(platform::Context& context, const GlobalOptions& globals,
                                        const cli::email::sending_credential::Add& args);
Status run_email_sending_credential_rotate(platform::Context& context, const GlobalOptions& globals,
                                           const cli::email::sending_credential::Rotate& args);
Status run_email_sending_credential_revoke(platform::Context& context, const GlobalOptions& globals,
                                           const cli::email::sending_credential::Revoke& args);

}  // namespace harbrix
