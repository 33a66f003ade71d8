#pragma once
// `harbrix purchases`: carries a record of arguments. The arguments and subcommands are declared in
// declare_purchases; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Purchases {};

void declare_purchases(Declare<Purchases>& command);

}  // namespace harbrix::cli
