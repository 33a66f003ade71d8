#pragma once
// `harbrix environments`: every environment of one company, with the uuid each --environment
// flag takes.

#include "cli/cli.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

Status run_environments_command(platform::Context& context, const cli::Cli& cli);

}  // namespace harbrix
