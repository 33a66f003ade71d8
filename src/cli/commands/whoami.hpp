#pragma once
// `harbrix whoami`: carries nothing. The arguments and subcommands are declared in
// declare_whoami; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Whoami {};

void declare_whoami(Declare<Whoami>& command);

}  // namespace harbrix::cli
