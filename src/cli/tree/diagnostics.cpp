/*
 * Binds run_diagnostics to a command without arguments or subcommands; the kDiagnosticsCommand row
 * carries declare_diagnostics, through which the handler is attached.
 */
#include "cli/tree/diagnostics.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/diagnostics/diagnostics.hpp"

namespace harbrix::cli {

void declare_diagnostics(Command& top) {
    Declare<Diagnostics> command(top);
    command.runs<run_diagnostics>();
}

const TopLevelCommand kDiagnosticsCommand{"diagnostics", "The platform's own diagnostics",
                                   SubcommandRule::None, false, true, declare_diagnostics};

}  // namespace harbrix::cli
