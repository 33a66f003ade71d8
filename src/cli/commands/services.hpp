#pragma once
// `harbrix services`: carries a record of arguments. declare_services declares its arguments and
// subcommands; the top-level table then sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Services {};

void declare_services(Declare<Services>& command);

}  // namespace harbrix::cli
