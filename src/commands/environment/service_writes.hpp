#pragma once
// `harbrix environment service-add|service-runtime|service-protect|service-retire`: the writes
// on what an environment runs. Each is described and gated first; only a write that is sent
// reads the environment, for the generation it is made against.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct ServiceAdd;
struct ServiceRuntime;
struct ServiceProtect;
struct ServiceRetire;
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_service_add(platform::Context& context, const GlobalOptions& globals,
                       const cli::environment::ServiceAdd& args);
Status run_service_runtime(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::ServiceRuntime& args);
Status run_service_protect(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::ServiceProtect& args);
Status run_service_retire(platform::Context& context, const GlobalOptions& globals,
                          const cli::environment::ServiceRetire& args);

}  // namespace harbrix
