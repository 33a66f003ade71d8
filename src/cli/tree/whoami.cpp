#include "cli/tree/whoami.hpp"

#include "cli/declare.hpp"
#include "commands/session/whoami_status.hpp"

namespace harbrix::cli {

void declare_whoami(Command& top) {
    Declare<Whoami> command(top, "");
    command.runs<run_whoami>();
}

}  // namespace harbrix::cli
