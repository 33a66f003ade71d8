#pragma once
// `harbrix alerts`: carries a record whose `command` is its subcommand choice. declare_alerts
// declares its arguments and subcommands; the top-level table then sets its about text and
// settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Alerts {};

void declare_alerts(Declare<Alerts>& command);

}  // namespace harbrix::cli
