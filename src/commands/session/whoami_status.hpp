#pragma once
// Where a person stands: `status` reads only local state, `whoami` asks the API.

#include "cli/cli.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

Status run_status_command(platform::Context& context, const cli::Cli& cli);
Status run_whoami_command(platform::Context& context, const cli::Cli& cli);

}  // namespace harbrix
