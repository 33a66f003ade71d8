#pragma once
// `harbrix dns`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_dns; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Dns {};

void declare_dns(Declare<Dns>& command);

}  // namespace harbrix::cli
