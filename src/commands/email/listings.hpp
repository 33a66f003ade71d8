#pragma once
// Every mailbox, or every forwarding alias, of one email name: all pages read before anything
// is printed.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email {
struct Mailboxes;
struct Aliases;
}  // namespace harbrix::cli::email

namespace harbrix {

Status run_email_mailboxes(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::Mailboxes& args);
Status run_email_aliases(platform::Context& context, const GlobalOptions& globals,
                         const cli::email::Aliases& args);

}  // namespace harbrix
