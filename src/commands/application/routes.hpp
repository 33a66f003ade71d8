#pragma once
// `harbrix application routes`: the path routes between an environment's applications.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct Routes;
}  // namespace harbrix::cli::application

namespace harbrix {

Status run_application_routes(platform::Context& context, const GlobalOptions& globals,
                              const cli::application::Routes& args);

}  // namespace harbrix
