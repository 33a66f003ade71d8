#pragma once
// `harbrix email mailbox`: one leaf whose words pick the act. Two plain words read a mailbox; a
// leading verb (add, change, preferences, preferences-set, credential, reset-credential,
// remove, forward) names the act and is followed by the email name and, except for `add`, the
// mailbox. Any other word list is answered with the command's usage text, before anything is
// sent.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email {
struct Mailbox;
}  // namespace harbrix::cli::email

namespace harbrix {

Status run_email_mailbox(platform::Context& context, const GlobalOptions& globals,
                         const cli::email::Mailbox& args);

}  // namespace harbrix
