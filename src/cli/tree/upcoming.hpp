#pragma once
// `harbrix upcoming`: what is due for a company. No arguments.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Upcoming {};

void declare_upcoming(Declare<Upcoming>& command);

}  // namespace harbrix::cli
