#pragma once
// `harbrix keys`: carries a record of arguments. declare_keys declares its arguments and
// subcommands; the top-level table then sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Keys {};

void declare_keys(Declare<Keys>& command);

}  // namespace harbrix::cli
