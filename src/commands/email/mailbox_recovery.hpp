#pragma once
// `harbrix mailbox recovery`: the mailbox owner's own recovery, which needs no account. Its
// requests carry no bearer token; the recovery token comes from the root's --token-file or
// --token-stdin, and the new password from --password-file or --password-stdin.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::mailbox::recovery {
struct Request;
struct Verify;
struct Reset;
}  // namespace harbrix::cli::mailbox::recovery

namespace harbrix {

Status run_mailbox_recovery_request(platform::Context& context, const GlobalOptions& globals,
                                    const cli::mailbox::recovery::Request& args);
Status run_mailbox_recovery_verify(platform::Context& context, const GlobalOptions& globals,
                                   const cli::mailbox::recovery::Verify& args);
Status run_mailbox_recovery_reset(platform::Context& context, const GlobalOptions& globals,
                                  const cli::mailbox::recovery::Reset& args);

}  // namespace harbrix
