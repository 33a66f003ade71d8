/*
 * Binds the empty Environments record to run_environments and publishes the table entry that leads
 * to it; the command takes no subcommands and adds no arguments here.
 */
#include "cli/tree/environments.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/environments/list.hpp"

namespace harbrix::cli {

void declare_environments(Command& top) {
    Declare<Environments> command(top);
    command.runs<run_environments>();
}

const TopLevelCommand kEnvironmentsCommand{"environments", "Every environment in one company, with the uuid each --environment flag takes",
                                   SubcommandRule::None, true, true, declare_environments};

}  // namespace harbrix::cli
