#pragma once
// `harbrix watch`: environments reconciling, on a read-only terminal screen, or one snapshot
// under --json.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {
struct Watch;
}  // namespace harbrix::cli

namespace harbrix {

Status run_watch(platform::Context& context, const GlobalOptions& globals, const cli::Watch& args);

}  // namespace harbrix
