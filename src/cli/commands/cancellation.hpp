#pragma once
// `harbrix cancellation`: carries a record whose `command` is its subcommand choice.
// declare_cancellation declares its arguments and subcommands; the top-level table then sets its
// about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Cancellation {};

void declare_cancellation(Declare<Cancellation>& command);

}  // namespace harbrix::cli
