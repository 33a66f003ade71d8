#pragma once
// `harbrix platform`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_platform; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Platform {};

void declare_platform(Declare<Platform>& command);

}  // namespace harbrix::cli
