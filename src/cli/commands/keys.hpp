#pragma once
// `harbrix keys`: carries a record of arguments. The arguments and subcommands are declared in
// declare_keys; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Keys {};

void declare_keys(Declare<Keys>& command);

}  // namespace harbrix::cli
