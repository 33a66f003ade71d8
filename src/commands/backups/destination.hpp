#pragma once
// `harbrix backup-destination`: the company's own backup bucket, shown (also without a
// subcommand), recorded with `set` or removed with `remove`.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {
struct BackupDestination;
namespace backup_destination {
struct Show;
struct Set;
struct Remove;
}  // namespace backup_destination
}  // namespace harbrix::cli

namespace harbrix {

Status run_backup_destination(platform::Context& context, const GlobalOptions& globals,
                              const cli::BackupDestination& args);
Status run_backup_destination_show(platform::Context& context, const GlobalOptions& globals,
                                   const cli::backup_destination::Show& args);
Status run_backup_destination_set(platform::Context& context, const GlobalOptions& globals,
                                  const cli::backup_destination::Set& args);
Status run_backup_destination_remove(platform::Context& context, const GlobalOptions& globals,
                                     const cli::backup_destination::Remove& args);

}  // namespace harbrix
