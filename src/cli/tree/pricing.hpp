#pragma once
// `harbrix pricing`: the published price list. No arguments.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Pricing {};

void declare_pricing(Declare<Pricing>& command);

}  // namespace harbrix::cli
