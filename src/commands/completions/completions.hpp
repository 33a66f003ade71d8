#pragma once
// `harbrix completions <shell>`: the shell's completion script on standard output.

#include "cli/tree/completions.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

Status run_completions(platform::Context& context, const GlobalOptions& globals,
                       const cli::Completions& args);

}  // namespace harbrix
