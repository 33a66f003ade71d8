#pragma once
// `harbrix environment`: one environment's 88 subcommands. Each family declares its own in
// environment_<family>.cpp, with its records in the matching header; declare_environment adds
// them in the order the help lists them. The top-level table then sets the about text and
// settings.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Environment {};

void declare_environment(Command& command);
extern const TopLevelCommand kEnvironmentCommand;

}  // namespace harbrix::cli
