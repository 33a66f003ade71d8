#pragma once
// `harbrix environment create`: a new environment from a package of the catalog, on the
// company's own route or, with --client, on the platform route for a client company.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct CreateEnvironmentArgs;
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_environment_create(platform::Context& context, const GlobalOptions& globals,
                              const cli::environment::CreateEnvironmentArgs& args);

}  // namespace harbrix
