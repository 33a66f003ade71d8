#include "cli/tree/status.hpp"

#include "cli/declare.hpp"
#include "commands/session/whoami_status.hpp"

namespace harbrix::cli {

void declare_status(Command& top) {
    Declare<Status> command(top, "");
    command.runs<run_status>();
}

}  // namespace harbrix::cli
