/*
 * Takes environment UUIDs as text and binds the handler that watches them on screen.
 */
#include "cli/tree/watch.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/watch/watch.hpp"

namespace harbrix::cli {

void declare_watch(Command& top) {
    Declare<Watch> command(top);
    // One or more applies only when the argument is present; left out, the list stays empty and
    // stands for the whole company.
    command.arg(&Watch::environments,
                positional("environments")
                    .value_name("UUID")
                    .one_or_more()
                    .help("The environments to watch, by UUID. Defaults to every environment in "
                          "the company"));
    command.runs<run_watch>();
}

const TopLevelCommand kWatchCommand{"watch", "Watch environments reconcile, in the terminal. Read-only",
                                   SubcommandRule::None, true, true, declare_watch};

}  // namespace harbrix::cli
