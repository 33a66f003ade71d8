#pragma once
// `harbrix completions <shell>`: the shell's completion script on standard output.

#include "cli/cli.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

Status run_completions_command(platform::Context& context, const cli::Cli& cli);

}  // namespace harbrix
