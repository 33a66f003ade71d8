#pragma once
// `harbrix pricing`: the published price list. No arguments.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Pricing {};

void declare_pricing(Command& command);
extern const TopLevelCommand kPricingCommand;

}  // namespace harbrix::cli
