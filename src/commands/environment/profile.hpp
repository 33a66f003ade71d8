#pragma once
// `harbrix environment profile`: how completely the shared catalog covers the profile the
// environment adopted. Defined beside `environment show`.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct EnvironmentProfileArgs;
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_environment_profile(platform::Context& context, const GlobalOptions& globals,
                               const cli::environment::EnvironmentProfileArgs& args);

}  // namespace harbrix
