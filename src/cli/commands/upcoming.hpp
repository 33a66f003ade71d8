#pragma once
// `harbrix upcoming`: carries nothing. The arguments and subcommands are declared in
// declare_upcoming; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Upcoming {};

void declare_upcoming(Declare<Upcoming>& command);

}  // namespace harbrix::cli
