#pragma once
// `harbrix platform`: carries a record whose `command` is its subcommand choice. declare_platform
// declares its arguments and subcommands; the top-level table then sets its about text and
// settings.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Platform {};

void declare_platform(Command& command);

}  // namespace harbrix::cli
