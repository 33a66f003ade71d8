#pragma once
// `harbrix dns`: carries a record whose `command` is its subcommand choice. declare_dns declares
// its arguments and subcommands; the top-level table then sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Dns {};

void declare_dns(Declare<Dns>& command);

}  // namespace harbrix::cli
