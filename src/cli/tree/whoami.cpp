/*
 * Binds a command that takes no arguments to its handler and gives the root its listing.
 */
#include "cli/tree/whoami.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/session/whoami_status.hpp"

namespace harbrix::cli {

void declare_whoami(Command& top) {
    Declare<Whoami> command(top);
    command.runs<run_whoami>();
}

// Needs an account but reads no company.
const TopLevelCommand kWhoamiCommand{"whoami", "Show the account and capabilities the current token grants",
                                   SubcommandRule::None, false, true, declare_whoami};

}  // namespace harbrix::cli
