#include "cli/tree/diagnostics.hpp"

#include "cli/declare.hpp"
#include "commands/diagnostics/diagnostics.hpp"

namespace harbrix::cli {

void declare_diagnostics(Command& top) {
    Declare<Diagnostics> command(top, "");
    command.runs<run_diagnostics>();
}

}  // namespace harbrix::cli
