#pragma once
// `harbrix files import`: the platform's copies of a site's files from an old host. Every
// subcommand builds the client and resolves the company before it looks at its own arguments.
// The start gathers what it lacks (in a terminal form, or refuses naming it), resolves the old
// host and takes one of three roads: the delete preview, the dry run or the start itself.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {
struct ImportTarget;
namespace files {
struct ImportStartArgs;
struct ScheduleEditArgs;
namespace imports {
struct List;
struct Status;
}  // namespace imports
}  // namespace files
}  // namespace harbrix::cli

namespace harbrix {

Status run_file_import_start(platform::Context& context, const GlobalOptions& globals,
                             const cli::files::ImportStartArgs& args);
Status run_file_import_list(platform::Context& context, const GlobalOptions& globals,
                            const cli::files::imports::List& args);
Status run_file_import_show(platform::Context& context, const GlobalOptions& globals,
                            const cli::files::imports::Status& args);
Status run_file_import_stop(platform::Context& context, const GlobalOptions& globals, const cli::ImportTarget& args);
Status run_file_import_undo(platform::Context& context, const GlobalOptions& globals, const cli::ImportTarget& args);
Status run_file_import_run_now(platform::Context& context, const GlobalOptions& globals,
                               const cli::ImportTarget& args);
Status run_file_import_pause(platform::Context& context, const GlobalOptions& globals, const cli::ImportTarget& args);
Status run_file_import_resume(platform::Context& context, const GlobalOptions& globals,
                              const cli::ImportTarget& args);
Status run_file_import_schedule(platform::Context& context, const GlobalOptions& globals,
                                const cli::files::ScheduleEditArgs& args);

}  // namespace harbrix
