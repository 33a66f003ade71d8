#pragma once
// `harbrix upcoming`: what is due for a company. No arguments.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Upcoming {};

void declare_upcoming(Command& command);
extern const TopLevelCommand kUpcomingCommand;

}  // namespace harbrix::cli
