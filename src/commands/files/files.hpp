#pragma once
// `harbrix files` on this computer: the environment's files through the copy engine over its
// SFTP login. Reads print one answer; writes pass the write gate first, so a dry run neither
// fetches nor starts the engine.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::files {
struct LsArgs;
struct CopyArgs;
struct MkdirArgs;
struct MoveArgs;
struct RmArgs;
struct TwoWayArgs;
struct MountArgs;
struct ConnectArgs;
}  // namespace harbrix::cli::files
namespace harbrix::cli {
struct SyncArgs;
}  // namespace harbrix::cli

namespace harbrix {

Status run_files_ls(platform::Context& context, const GlobalOptions& globals, const cli::files::LsArgs& args);
Status run_files_copy(platform::Context& context, const GlobalOptions& globals, const cli::files::CopyArgs& args);
Status run_files_mkdir(platform::Context& context, const GlobalOptions& globals, const cli::files::MkdirArgs& args);
Status run_files_move(platform::Context& context, const GlobalOptions& globals, const cli::files::MoveArgs& args);
Status run_files_sync(platform::Context& context, const GlobalOptions& globals, const cli::files::TwoWayArgs& args);
Status run_files_mount(platform::Context& context, const GlobalOptions& globals, const cli::files::MountArgs& args);
Status run_files_connect(platform::Context& context, const GlobalOptions& globals,
                         const cli::files::ConnectArgs& args);
Status run_files_pull(platform::Context& context, const GlobalOptions& globals, const cli::SyncArgs& args);
Status run_files_push(platform::Context& context, const GlobalOptions& globals, const cli::SyncArgs& args);
Status run_files_rm(platform::Context& context, const GlobalOptions& globals, const cli::files::RmArgs& args);

}  // namespace harbrix
