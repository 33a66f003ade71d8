#pragma once
// `harbrix environments`: carries nothing. declare_environments declares its arguments and
// subcommands; the top-level table then sets its about text and settings.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Environments {};

void declare_environments(Command& command);
extern const TopLevelCommand kEnvironmentsCommand;

}  // namespace harbrix::cli
