#pragma once
// `harbrix diagnostics`: the platform's own health summary in one read.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {
struct Diagnostics;
}  // namespace harbrix::cli

namespace harbrix {

Status run_diagnostics(platform::Context& context, const GlobalOptions& globals, const cli::Diagnostics& args);

}  // namespace harbrix
