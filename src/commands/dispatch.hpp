#pragma once
// Running the command a parsed line chose.

#include "cli/cli.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

// Runs the chosen command. The --company rule speaks first; a command whose handler is not part
// of this build then fails with an Unusable failure that names it, before any access is
// resolved; then the account rule applies (resolving, and when expired renewing, the access once
// for the run), and the leaf's declared handler runs with its own record.
Status run_command(platform::Context& context, cli::ParsedLine& line);

}  // namespace harbrix
