#pragma once
// `platform move`: the operators' repair moves and the retirement or return of what a finished
// migration kept. Each is a reviewed repair write (commands/platform/reviewed_repair.hpp): a
// review with neither --dry-run nor --confirm, nothing sent under --dry-run, the change under
// --confirm carrying the digests the review showed.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command::move {
struct NodeMoveArgs;
struct StorageMoveArgs;
struct VolumeMoveArgs;
struct PoolTenant;
struct VolumeReturn;
struct VolumeRetire;
struct StorageRetireArgs;
}  // namespace harbrix::cli::platform_command::move

namespace harbrix {

Status run_platform_move_node(platform::Context& context, const GlobalOptions& globals,
                              const cli::platform_command::move::NodeMoveArgs& args);
Status run_platform_move_storage(platform::Context& context, const GlobalOptions& globals,
                                 const cli::platform_command::move::StorageMoveArgs& args);
Status run_platform_move_volume(platform::Context& context, const GlobalOptions& globals,
                                const cli::platform_command::move::VolumeMoveArgs& args);
Status run_platform_move_pool_tenant(platform::Context& context, const GlobalOptions& globals,
                                     const cli::platform_command::move::PoolTenant& args);
Status run_platform_move_volume_return(platform::Context& context, const GlobalOptions& globals,
                                       const cli::platform_command::move::VolumeReturn& args);
Status run_platform_move_volume_retire(platform::Context& context, const GlobalOptions& globals,
                                       const cli::platform_command::move::VolumeRetire& args);
Status run_platform_move_storage_retire(platform::Context& context, const GlobalOptions& globals,
                                        const cli::platform_command::move::StorageRetireArgs& args);

}  // namespace harbrix
