#pragma once
// `harbrix environment setup`: from a configuration document to running applications.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct EnvironmentSetupArgs;
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_environment_setup(platform::Context& context, const GlobalOptions& globals,
                             const cli::environment::EnvironmentSetupArgs& args);

}  // namespace harbrix
