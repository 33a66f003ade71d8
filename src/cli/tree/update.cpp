/*
 * Declares one optional flag and the handler that serves both modes, reporting and replacing the
 * binary.
 */
#include "cli/tree/update.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/update/update.hpp"

namespace harbrix::cli {

void declare_update(Command& top) {
    Declare<Update> command(top);
    command.runs<run_update>();
    command.arg(&Update::check,
                flag("check", "check")
                    .help("Report the release this binary would move to, and change nothing"));
}

// Both flags are false: it reads no company and needs no account.
const TopLevelCommand kUpdateCommand{"update", "Report whether a newer release exists, or replace this binary with it",
                                   SubcommandRule::None, false, false, declare_update};

}  // namespace harbrix::cli
