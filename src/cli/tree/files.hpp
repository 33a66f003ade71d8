#pragma once
// `harbrix files`: carries its subcommand choice. declare_files declares its arguments and
// subcommands; the top-level table then sets its about text and settings. The choice is held in a
// field `command` (a record with no argument group of its own), declared with choice(&X::command).

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Files {};

void declare_files(Command& command);

}  // namespace harbrix::cli
