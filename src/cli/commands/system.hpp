#pragma once
// `harbrix system`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_system; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct System {};

void declare_system(Declare<System>& command);

}  // namespace harbrix::cli
