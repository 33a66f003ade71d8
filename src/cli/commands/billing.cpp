#include "cli/commands/billing.hpp"

namespace harbrix::cli {

void declare_billing(Declare<Billing>& /*command*/) {}

}  // namespace harbrix::cli
