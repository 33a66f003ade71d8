#pragma once
// `harbrix billing`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_billing; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Billing {};

void declare_billing(Declare<Billing>& command);

}  // namespace harbrix::cli
