#include "cli/tree/pricing.hpp"

namespace harbrix::cli {

void declare_pricing(Declare<Pricing>& /*command*/) {}

}  // namespace harbrix::cli
