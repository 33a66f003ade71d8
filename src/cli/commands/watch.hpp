#pragma once
// `harbrix watch`: carries a record of arguments. The arguments and subcommands are declared in
// declare_watch; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Watch {};

void declare_watch(Declare<Watch>& command);

}  // namespace harbrix::cli
