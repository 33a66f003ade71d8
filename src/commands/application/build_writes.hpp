#pragma once
// `harbrix application build`, `build-retry` and `build-cancel`: queue a build of one
// application (and with --wait follow it until its release serves), run a build again, or stop
// one.

#include <string>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct ApplicationBuildArgs;
struct BuildRetry;
struct BuildCancel;
}  // namespace harbrix::cli::application

namespace harbrix {

Status run_application_build(platform::Context& context, const GlobalOptions& globals,
                             const cli::application::ApplicationBuildArgs& args);
Status run_application_build_retry(platform::Context& context, const GlobalOptions& globals,
                                   const cli::application::BuildRetry& args);
Status run_application_build_cancel(platform::Context& context, const GlobalOptions& globals,
                                    const cli::application::BuildCancel& args);

}  // namespace harbrix
