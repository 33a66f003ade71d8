#pragma once
// `harbrix cancellation`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_cancellation; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Cancellation {};

void declare_cancellation(Declare<Cancellation>& command);

}  // namespace harbrix::cli
