#pragma once
// `harbrix pricing`: carries nothing. The arguments and subcommands are declared in
// declare_pricing; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Pricing {};

void declare_pricing(Declare<Pricing>& command);

}  // namespace harbrix::cli
