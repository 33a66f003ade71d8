/*
 * Binds a command without options or subcommands to its handler, and describes it to the root.
 */
#include "cli/tree/upcoming.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/compliance/upcoming.hpp"

namespace harbrix::cli {

void declare_upcoming(Command& top) {
    Declare<Upcoming> command(top);
    command.runs<run_upcoming>();
}

// The two flags say it reads a company and needs an account.
const TopLevelCommand kUpcomingCommand{"upcoming", "What is due for a company: duties, renewals, upgrades and invoices, overdue first",
                                   SubcommandRule::None, true, true, declare_upcoming};

}  // namespace harbrix::cli
