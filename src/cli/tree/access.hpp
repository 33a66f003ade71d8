#pragma once
// `harbrix access`: carries a record whose `command` is its subcommand choice. declare_access
// declares its arguments and subcommands; the top-level table then sets its about text and
// settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Access {};

void declare_access(Declare<Access>& command);

}  // namespace harbrix::cli
