#pragma once
// `harbrix services`: carries a record of arguments. The arguments and subcommands are declared in
// declare_services; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Services {};

void declare_services(Declare<Services>& command);

}  // namespace harbrix::cli
