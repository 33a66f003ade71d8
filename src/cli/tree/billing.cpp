#include "cli/tree/billing.hpp"

namespace harbrix::cli {

void declare_billing(Declare<Billing>& /*command*/) {}

}  // namespace harbrix::cli
