#pragma once
// `harbrix environment`: carries a record whose `command` is its subcommand choice.
// declare_environment declares its arguments and subcommands; the top-level table then sets its
// about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Environment {};

void declare_environment(Declare<Environment>& command);

}  // namespace harbrix::cli
