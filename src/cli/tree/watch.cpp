#include "cli/tree/watch.hpp"

namespace harbrix::cli {

void declare_watch(Declare<Watch>& command) {
    command.arg(&Watch::environments,
                positional("environments")
                    .value_name("UUID")
                    .one_or_more()
                    .help("The environments to watch, by UUID. Defaults to every environment in "
                          "the company"));
}

}  // namespace harbrix::cli
