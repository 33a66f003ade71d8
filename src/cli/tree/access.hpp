#pragma once
// `harbrix access`: carries a record whose `command` is its subcommand choice. declare_access
// declares its arguments and subcommands; the top-level table then sets its about text and
// settings.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Access {};

void declare_access(Command& command);

}  // namespace harbrix::cli
