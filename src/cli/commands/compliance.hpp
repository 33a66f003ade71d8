#pragma once
// `harbrix compliance`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_compliance; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Compliance {};

void declare_compliance(Declare<Compliance>& command);

}  // namespace harbrix::cli
