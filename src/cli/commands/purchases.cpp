#include "cli/commands/purchases.hpp"

namespace harbrix::cli {

void declare_purchases(Declare<Purchases>& /*command*/) {}

}  // namespace harbrix::cli
