#pragma once
// Shell completion scripts, generated from the command model so they always offer exactly the
// commands, options and value words the parser accepts.
//
// Every script follows one plan: walk the words before the cursor through a table of
// (command, word) -> subcommand steps to find the command being written, then offer that
// command's values for an option just written, or its subcommands, options (its own and the
// global ones above it) and positional words. Words the table does not know (option values,
// positional values) leave the command unchanged.

#include <string>

#include "cli/model.hpp"
#include "cli/value_kinds.hpp"

namespace harbrix::cli {

// The script for `shell`, registering its completion under the root command's name.
std::string render_completion_script(const Command& root, CompletionShell shell);

}  // namespace harbrix::cli
