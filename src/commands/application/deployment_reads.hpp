#pragma once
// `harbrix application deployment` and `build-log`: what one application runs and how it got
// there, and what one of its builds printed.

#include <string>
#include <string_view>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/applications/builds.hpp"
#include "model/applications/deployment.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct Deployment;
struct BuildLog;
}  // namespace harbrix::cli::application

namespace harbrix {

// The counts, then what went wrong: the requested release that failed and the interrupted
// build, each with the platform's explanation.
std::string render_application_deployment(const api::HostingDeploymentData& deployment, std::string_view company,
                                          std::string_view environment, std::string_view application);

// The output line the platform singled out, why there is no log or where the build failed,
// then the log itself as it came.
std::string render_build_log(const api::HostingBuildLogData& log);

Status run_application_deployment(platform::Context& context, const GlobalOptions& globals,
                                  const cli::application::Deployment& args);
Status run_application_build_log(platform::Context& context, const GlobalOptions& globals,
                                 const cli::application::BuildLog& args);

}  // namespace harbrix
