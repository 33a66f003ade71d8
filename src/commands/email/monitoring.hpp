#pragma once
// The monitoring of the company's mail names: the DMARC summaries and the blocklist standing
// of every name, and the per-name switches of both.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email {
struct Dmarc;
struct DmarcSet;
struct Blocklist;
struct BlocklistSet;
}  // namespace harbrix::cli::email

namespace harbrix {

Status run_email_dmarc(platform::Context& context, const GlobalOptions& globals,
                       const cli::email::Dmarc& args);
Status run_email_dmarc_set(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::DmarcSet& args);
Status run_email_blocklist(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::Blocklist& args);
Status run_email_blocklist_set(platform::Context& context, const GlobalOptions& globals,
                               const cli::email::BlocklistSet& args);

}  // namespace harbrix
