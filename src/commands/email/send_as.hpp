#pragma once
// Send-as grants: which other addresses of the service a mailbox may send as. `list` reads a
// mailbox's grants (every page), `grant` adds one, `revoke` removes one.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email::send_as {
struct List;
struct Grant;
struct Revoke;
}  // namespace harbrix::cli::email::send_as

namespace harbrix {

Status run_email_send_as_list(platform::Context& context, const GlobalOptions& globals,
                              const cli::email::send_as::List& args);
Status run_email_send_as_grant(platform::Context& context, const GlobalOptions& globals,
                               const cli::email::send_as::Grant& args);
Status run_email_send_as_revoke(platform::Context& context, const GlobalOptions& globals,
                                const cli::email::send_as::Revoke& args);

}  // namespace harbrix
