#pragma once
// `harbrix application`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_application; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Application {};

void declare_application(Declare<Application>& command);

}  // namespace harbrix::cli
