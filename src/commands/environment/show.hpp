#pragma once
// `harbrix environment show`: one environment as the platform holds it.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct Show;
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_environment_show(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::Show& args);

}  // namespace harbrix
