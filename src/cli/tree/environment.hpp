#pragma once
// `harbrix environment`: carries a record whose `command` is its subcommand choice.
// declare_environment declares its arguments and subcommands; the top-level table then sets its
// about text and settings.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Environment {};

void declare_environment(Command& command);

}  // namespace harbrix::cli
