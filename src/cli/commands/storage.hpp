#pragma once
// `harbrix storage`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_storage; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Storage {};

void declare_storage(Declare<Storage>& command);

}  // namespace harbrix::cli
