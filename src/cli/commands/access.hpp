#pragma once
// `harbrix access`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_access; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Access {};

void declare_access(Declare<Access>& command);

}  // namespace harbrix::cli
