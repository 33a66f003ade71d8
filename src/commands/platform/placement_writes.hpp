#pragma once
// `platform seed placement-add`, `placement-build` and `placement-retire`: one version prepared
// on one cluster, its prepared image built now, or withdrawn. Each is a seed write.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command::seed {
struct PlacementAdd;
struct PlacementBuild;
struct PlacementRetire;
}  // namespace harbrix::cli::platform_command::seed

namespace harbrix {

Status run_seed_placement_add(platform::Context& context, const GlobalOptions& globals,
                              const cli::platform_command::seed::PlacementAdd& args);
Status run_seed_placement_build(platform::Context& context, const GlobalOptions& globals,
                                const cli::platform_command::seed::PlacementBuild& args);
Status run_seed_placement_retire(platform::Context& context, const GlobalOptions& globals,
                                 const cli::platform_command::seed::PlacementRetire& args);

}  // namespace harbrix
