#pragma once
// `harbrix backups`: an environment's backup status, and its `requests`, `request-show` and
// `request` subcommands for the fresh backups it has asked for.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {
struct Backups;
namespace backups {
struct Requests;
struct RequestShow;
struct Request;
}  // namespace backups
}  // namespace harbrix::cli

namespace harbrix {

Status run_backup_status(platform::Context& context, const GlobalOptions& globals, const cli::Backups& args);
Status run_backup_requests(platform::Context& context, const GlobalOptions& globals,
                           const cli::backups::Requests& args);
Status run_backup_request_show(platform::Context& context, const GlobalOptions& globals,
                               const cli::backups::RequestShow& args);
Status run_backup_request(platform::Context& context, const GlobalOptions& globals,
                          const cli::backups::Request& args);

}  // namespace harbrix
