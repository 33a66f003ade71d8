#pragma once
// `harbrix mailbox`, the subcommands that act in the signed-in company: a mailbox's mail-client
// settings and their emailed instructions, its fallback address, reset links issued by a
// company member, and the bulk import with its review and confirmation. The owner's own
// recovery, which needs no account, is in mailbox_recovery.hpp.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::mailbox {
struct Setup;
struct Instructions;
struct RecoveryLink;
namespace fallback {
struct Set;
struct Remove;
}  // namespace fallback
namespace imports {
struct Preview;
struct Confirm;
}  // namespace imports
}  // namespace harbrix::cli::mailbox

namespace harbrix {

Status run_mailbox_setup(platform::Context& context, const GlobalOptions& globals, const cli::mailbox::Setup& args);
Status run_mailbox_instructions(platform::Context& context, const GlobalOptions& globals,
                                const cli::mailbox::Instructions& args);
Status run_mailbox_fallback_set(platform::Context& context, const GlobalOptions& globals,
                                const cli::mailbox::fallback::Set& args);
Status run_mailbox_fallback_remove(platform::Context& context, const GlobalOptions& globals,
                                   const cli::mailbox::fallback::Remove& args);
Status run_mailbox_recovery_link(platform::Context& context, const GlobalOptions& globals,
                                 const cli::mailbox::RecoveryLink& args);
Status run_mailbox_import_preview(platform::Context& context, const GlobalOptions& globals,
                                  const cli::mailbox::imports::Preview& args);
Status run_mailbox_import_confirm(platform::Context& context, const GlobalOptions& globals,
                                  const cli::mailbox::imports::Confirm& args);

}  // namespace harbrix
