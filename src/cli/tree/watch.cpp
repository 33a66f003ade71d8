#include "cli/tree/watch.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_watch(Command& top) {
    Declare<Watch> command(top, "Watch");
    command.arg(&Watch::environments,
                positional("environments")
                    .value_name("UUID")
                    .one_or_more()
                    .help("The environments to watch, by UUID. Defaults to every environment in "
                          "the company"));
}

}  // namespace harbrix::cli
