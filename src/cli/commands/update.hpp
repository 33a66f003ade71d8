#pragma once
// `harbrix update`: carries a record of arguments. declare_update declares its arguments and
// subcommands; the top-level table then sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Update {};

void declare_update(Declare<Update>& command);

}  // namespace harbrix::cli
