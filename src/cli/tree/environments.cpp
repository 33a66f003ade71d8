#include "cli/tree/environments.hpp"

#include "cli/declare.hpp"
#include "commands/environments/list.hpp"

namespace harbrix::cli {

void declare_environments(Command& top) {
    Declare<Environments> command(top, "");
    command.runs<run_environments>();
}

}  // namespace harbrix::cli
