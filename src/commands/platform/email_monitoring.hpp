#pragma once
// The platform's own mail monitoring from the operator side: blocklist incidents and their
// acknowledgement, the collection of DMARC aggregate reports, the replay of one stored report,
// the native mail signals and the Google Postmaster standing. Reads answer with
// {"kind": ..., <member>: record}; writes with the "write" envelope.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command::email {
struct Blocklist;
struct BlocklistAck;
struct Dmarc;
struct DmarcSet;
struct DmarcReplay;
struct Signals;
struct Postmaster;
}  // namespace harbrix::cli::platform_command::email

namespace harbrix {

Status run_platform_email_blocklist(platform::Context& context, const GlobalOptions& globals,
                                    const cli::platform_command::email::Blocklist& args);
Status run_platform_email_blocklist_ack(platform::Context& context, const GlobalOptions& globals,
                                        const cli::platform_command::email::BlocklistAck& args);
Status run_platform_email_dmarc(platform::Context& context, const GlobalOptions& globals,
                                const cli::platform_command::email::Dmarc& args);
Status run_platform_email_dmarc_set(platform::Context& context, const GlobalOptions& globals,
                                    const cli::platform_command::email::DmarcSet& args);
Status run_platform_email_dmarc_replay(platform::Context& context, const GlobalOptions& globals,
                                       const cli::platform_command::email::DmarcReplay& args);
Status run_platform_email_signals(platform::Context& context, const GlobalOptions& globals,
                                  const cli::platform_command::email::Signals& args);
Status run_platform_email_postmaster(platform::Context& context, const GlobalOptions& globals,
                                     const cli::platform_command::email::Postmaster& args);

}  // namespace harbrix
