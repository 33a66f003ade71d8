#include "cli/tree/system.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_system(Command& top) {
    Declare<System> command(top, "System");
    auto choice = command.subcommands(SubcommandRule::Required);
    choice.add<system_command::Info>("info").about("API status and version");
    choice.add<system_command::Orphans>("orphans").about(
        "Namespaces and secret folders that no live environment owns");
}

}  // namespace harbrix::cli
