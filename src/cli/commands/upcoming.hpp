#pragma once
// `harbrix upcoming`: carries nothing. declare_upcoming declares its arguments and subcommands;
// the top-level table then sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Upcoming {};

void declare_upcoming(Declare<Upcoming>& command);

}  // namespace harbrix::cli
