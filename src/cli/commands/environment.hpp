#pragma once
// `harbrix environment`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_environment; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Environment {};

void declare_environment(Declare<Environment>& command);

}  // namespace harbrix::cli
