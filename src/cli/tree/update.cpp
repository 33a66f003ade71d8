#include "cli/tree/update.hpp"

#include "cli/declare.hpp"
#include "commands/update/update.hpp"

namespace harbrix::cli {

void declare_update(Command& top) {
    Declare<Update> command(top, "Update");
    command.runs<run_update>();
    command.arg(&Update::check,
                flag("check", "check")
                    .help("Report the release this binary would move to, and change nothing"));
}

}  // namespace harbrix::cli
