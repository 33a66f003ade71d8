#pragma once
// `harbrix environment client-image-disks`, `client-image-disk-release` and `component-version`:
// the disks an environment keeps although no container image mounts them, their release, and
// the move of a curated component to another pinned version.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct ClientImageDisks;
struct ClientImageDiskRelease;
struct ComponentVersionArgs;
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_client_image_disks(platform::Context& context, const GlobalOptions& globals,
                              const cli::environment::ClientImageDisks& args);
Status run_client_image_disk_release(platform::Context& context, const GlobalOptions& globals,
                                     const cli::environment::ClientImageDiskRelease& args);
Status run_component_version(platform::Context& context, const GlobalOptions& globals,
                             const cli::environment::ComponentVersionArgs& args);

}  // namespace harbrix
