#pragma once
// `harbrix system`: carries a record whose `command` is its subcommand choice. declare_system
// declares its arguments and subcommands; the top-level table then sets its about text and
// settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct System {};

void declare_system(Declare<System>& command);

}  // namespace harbrix::cli
