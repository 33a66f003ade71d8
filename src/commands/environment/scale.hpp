#pragma once
// `harbrix environment scale` and `environment reconcile`: the two writes on an environment's
// declared state that answer with the environment.

#include "cli/tree/environment_lifecycle.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

Status run_environment_scale(platform::Context& context, const GlobalOptions& globals,
                             const cli::environment::ScaleEnvironmentArgs& args);

Status run_environment_reconcile(platform::Context& context, const GlobalOptions& globals,
                                 const cli::environment::EnvironmentReconcileArgs& args);

}  // namespace harbrix
