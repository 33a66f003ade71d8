#pragma once
// `harbrix dns`: carries a record whose `command` is its subcommand choice. declare_dns declares
// its arguments and subcommands; the top-level table then sets its about text and settings.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Dns {};

void declare_dns(Command& command);

}  // namespace harbrix::cli
