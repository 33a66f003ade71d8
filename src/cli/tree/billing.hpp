#pragma once
// `harbrix billing`: carries a record whose `command` is its subcommand choice. declare_billing
// declares its arguments and subcommands; the top-level table then sets its about text and
// settings.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Billing {};

void declare_billing(Command& command);

}  // namespace harbrix::cli
