#pragma once
// `harbrix logs`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_logs; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Logs {};

void declare_logs(Declare<Logs>& command);

}  // namespace harbrix::cli
