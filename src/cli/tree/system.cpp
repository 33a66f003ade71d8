/*
 * Declares two subcommands and binds each to its handler; `system` has no handler of its own, so
 * one of the two must be named.
 */
#include "cli/tree/system.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/system/system.hpp"

namespace harbrix::cli {

void declare_system(Command& top) {
    Declare<System> command(top);
    auto choice = command.subcommands(SubcommandRule::Required);
    choice.add<system_command::Info>("info").about("API status and version").runs<run_system_info>();
    choice.add<system_command::Orphans>("orphans")
        .about("Namespaces and secret folders that no live environment owns")
        .runs<run_system_orphans>();
}

// The rule matches the one in declare_system, since the root reads it even when that function does
// not run.
const TopLevelCommand kSystemCommand{"system", "Platform-wide operator reads",
                                   SubcommandRule::Required, false, true, declare_system};

}  // namespace harbrix::cli
