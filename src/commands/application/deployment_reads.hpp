#pragma once
// `harbrix application deployment` and `build-log`: what one application runs and how it got
// there, and what one of its builds printed.

#include <string>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct Deployment;
struct BuildLog;
}  // namespace harbrix::cli::application

namespace harbrix {

Status run_application_deployment(platform::Context& context, const GlobalOptions& globals,
                                  const cli::application::Deployment& args);
Status run_application_build_log(platform::Context& context, const GlobalOptions& globals,
                                 const cli::application::BuildLog& args);

}  // namespace harbrix
