#pragma once
// `harbrix dev`: carries its subcommand choice. The arguments and subcommands are declared in
// declare_dev; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Dev {};

void declare_dev(Declare<Dev>& command);

}  // namespace harbrix::cli
