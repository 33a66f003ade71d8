#pragma once
// `harbrix compliance`: carries a record whose `command` is its subcommand choice.
// declare_compliance declares its arguments and subcommands; the top-level table then sets its
// about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Compliance {};

void declare_compliance(Declare<Compliance>& command);

}  // namespace harbrix::cli
