/*
 * Declares a command with neither arguments nor subcommands, by binding the empty Pricing record
 * straight to run_pricing; kPricingCommand states the matching None rule.
 */
#include "cli/tree/pricing.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/pricing/pricing.hpp"

namespace harbrix::cli {

void declare_pricing(Command& top) {
    Declare<Pricing> command(top);
    command.runs<run_pricing>();
}

const TopLevelCommand kPricingCommand{"pricing", "The platform's published price list: every product, its basis and its amounts",
                                   SubcommandRule::None, false, true, declare_pricing};

}  // namespace harbrix::cli
