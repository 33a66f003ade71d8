#pragma once
// `harbrix auth`: carries a record whose `command` is its subcommand choice. declare_auth declares
// its arguments and subcommands; the top-level table then sets its about text and settings.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Auth {};

void declare_auth(Command& command);

}  // namespace harbrix::cli
