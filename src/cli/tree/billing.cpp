#include "cli/tree/billing.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_billing(Command& top) {
    Declare<Billing> command(top, "");
}

}  // namespace harbrix::cli
