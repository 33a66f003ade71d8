/*
 * Declares `harbrix reference` as a command with no arguments or subcommands that goes straight to
 * run_reference.
 */
#include "cli/tree/reference.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/reference/reference.hpp"

namespace harbrix::cli {

void declare_reference(Command& top) {
    // Reference is empty, so the builder has nothing to bind but the handler.
    Declare<Reference> command(top);
    command.runs<run_reference>();
}

const TopLevelCommand kReferenceCommand{"reference", "The command reference, generated from this parser",
                                   SubcommandRule::None, false, false, declare_reference};

}  // namespace harbrix::cli
