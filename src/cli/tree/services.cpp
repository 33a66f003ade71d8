/*
 * Declares `services` as a command without subcommands: its one required argument and its handler
 * sit directly on the top-level node, and the parsed environment reaches run_services in a
 * Services record.
 */
#include "cli/tree/services.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/services/services.hpp"

namespace harbrix::cli {

void declare_services(Command& top) {
    Declare<Services> command(top);
    command.arg(&Services::environment, positional("environment")
                                            .value_name("ENVIRONMENT")
                                            .required()
                                            .help("The environment whose services to list"));
    command.runs<run_services>();
}

// SubcommandRule::None matches the handler being bound to the command itself.
const TopLevelCommand kServicesCommand{"services", "The services declared on one environment",
                                   SubcommandRule::None, true, true, declare_services};

}  // namespace harbrix::cli
