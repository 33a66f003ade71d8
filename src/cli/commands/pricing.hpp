#pragma once
// `harbrix pricing`: carries nothing. declare_pricing declares its arguments and subcommands; the
// top-level table then sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Pricing {};

void declare_pricing(Declare<Pricing>& command);

}  // namespace harbrix::cli
