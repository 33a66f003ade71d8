/*
 * Declares `status`, which has no arguments or subcommands and only binds its handler.
 */
#include "cli/tree/status.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/session/whoami_status.hpp"

namespace harbrix::cli {

void declare_status(Command& top) {
    Declare<Status> command(top);
    command.runs<run_status>();
}

// Both settings are false, so the command neither reads a company nor needs an account.
const TopLevelCommand kStatusCommand{"status", "Show which profile and API the credential points at, without revealing the token",
                                   SubcommandRule::None, false, false, declare_status};

}  // namespace harbrix::cli
