#pragma once
// `platform runtime-versions`: one runtime version line, named by its type and line as the API
// names them. The evacuation plan is a read; the admission state, the retirement notice, the
// retirement decision and an evacuation batch are writes from reviewed request documents.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command::runtime_versions {
struct Preview;
struct State;
struct Announce;
struct Retire;
struct Evacuate;
}  // namespace harbrix::cli::platform_command::runtime_versions

namespace harbrix {

Status run_runtime_versions_preview(platform::Context& context, const GlobalOptions& globals,
                                    const cli::platform_command::runtime_versions::Preview& args);
Status run_runtime_versions_state(platform::Context& context, const GlobalOptions& globals,
                                  const cli::platform_command::runtime_versions::State& args);
Status run_runtime_versions_announce(platform::Context& context, const GlobalOptions& globals,
                                     const cli::platform_command::runtime_versions::Announce& args);
Status run_runtime_versions_retire(platform::Context& context, const GlobalOptions& globals,
                                   const cli::platform_command::runtime_versions::Retire& args);
Status run_runtime_versions_evacuate(platform::Context& context, const GlobalOptions& globals,
                                     const cli::platform_command::runtime_versions::Evacuate& args);

}  // namespace harbrix
