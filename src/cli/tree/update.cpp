#include "cli/tree/update.hpp"

namespace harbrix::cli {

void declare_update(Declare<Update>& command) {
    command.arg(&Update::check,
                flag("check", "check")
                    .help("Report the release this binary would move to, and change nothing"));
}

}  // namespace harbrix::cli
