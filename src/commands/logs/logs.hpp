#pragma once
// `harbrix logs`: a window of retained history for an environment, a domain's DNS zone or an
// email domain, and an environment's live container output narrowed on this side. All reads,
// all in the resolved company.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::logs {
struct Environment;
struct Live;
struct Dns;
struct Mail;
}  // namespace harbrix::cli::logs

namespace harbrix {

Status run_logs_environment(platform::Context& context, const GlobalOptions& globals,
                            const cli::logs::Environment& args);
Status run_logs_live(platform::Context& context, const GlobalOptions& globals, const cli::logs::Live& args);
Status run_logs_dns(platform::Context& context, const GlobalOptions& globals, const cli::logs::Dns& args);
Status run_logs_mail(platform::Context& context, const GlobalOptions& globals, const cli::logs::Mail& args);

}  // namespace harbrix
