#include "cli/tree/pricing.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_pricing(Command& top) {
    Declare<Pricing> command(top, "");
}

}  // namespace harbrix::cli
