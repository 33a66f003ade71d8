#pragma once
// `harbrix update`: carries a record of arguments. The arguments and subcommands are declared in
// declare_update; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Update {};

void declare_update(Declare<Update>& command);

}  // namespace harbrix::cli
