#pragma once
// `harbrix platform`: carries a record whose `command` is its subcommand choice. declare_platform
// declares its arguments and subcommands; the top-level table then sets its about text and
// settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Platform {};

void declare_platform(Declare<Platform>& command);

}  // namespace harbrix::cli
