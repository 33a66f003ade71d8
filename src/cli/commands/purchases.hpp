#pragma once
// `harbrix purchases`: carries a record of arguments. declare_purchases declares its arguments and
// subcommands; the top-level table then sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Purchases {};

void declare_purchases(Declare<Purchases>& command);

}  // namespace harbrix::cli
