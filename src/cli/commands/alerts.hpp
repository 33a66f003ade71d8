#pragma once
// `harbrix alerts`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_alerts; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Alerts {};

void declare_alerts(Declare<Alerts>& command);

}  // namespace harbrix::cli
