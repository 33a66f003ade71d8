#pragma once
// `harbrix whoami`: carries nothing. declare_whoami declares its arguments and subcommands; the
// top-level table then sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Whoami {};

void declare_whoami(Declare<Whoami>& command);

}  // namespace harbrix::cli
