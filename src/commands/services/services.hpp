#pragma once
// `harbrix services`: the services declared on one environment, with the generation the
// platform last applied.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {
struct Services;
}  // namespace harbrix::cli

namespace harbrix {

Status run_services(platform::Context& context, const GlobalOptions& globals, const cli::Services& args);

}  // namespace harbrix
