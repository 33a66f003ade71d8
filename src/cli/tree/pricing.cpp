#include "cli/tree/pricing.hpp"

#include "cli/declare.hpp"
#include "commands/pricing/pricing.hpp"

namespace harbrix::cli {

void declare_pricing(Command& top) {
    Declare<Pricing> command(top, "");
    command.runs<run_pricing>();
}

}  // namespace harbrix::cli
