/*
 * Declares the archive's list and single-email commands. Their argument types are only
 * forward-declared, so including this header does not pull in the command tree; the source file
 * includes the full definitions.
 */
#pragma once
// `platform sent-email` / `platform sent-email-show`: the platform's sent-email archive.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command {
struct SentEmail;
struct SentEmailShow;
}  // namespace harbrix::cli::platform_command

namespace harbrix {

Status run_platform_sent_email(platform::Context& context, const GlobalOptions& globals,
                               const cli::platform_command::SentEmail& args);
Status run_platform_sent_email_show(platform::Context& context, const GlobalOptions& globals,
                                    const cli::platform_command::SentEmailShow& args);

}  // namespace harbrix
