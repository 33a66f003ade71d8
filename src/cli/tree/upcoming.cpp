#include "cli/tree/upcoming.hpp"

#include "cli/declare.hpp"
#include "commands/compliance/upcoming.hpp"

namespace harbrix::cli {

void declare_upcoming(Command& top) {
    Declare<Upcoming> command(top, "");
    command.runs<run_upcoming>();
}

}  // namespace harbrix::cli
