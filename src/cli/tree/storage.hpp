#pragma once
// `harbrix storage`: carries a record whose `command` is its subcommand choice. declare_storage
// declares its arguments and subcommands; the top-level table then sets its about text and
// settings.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Storage {};

void declare_storage(Command& command);

}  // namespace harbrix::cli
