#pragma once
// `harbrix watch`: carries a record of arguments. declare_watch declares its arguments and
// subcommands; the top-level table then sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Watch {};

void declare_watch(Declare<Watch>& command);

}  // namespace harbrix::cli
