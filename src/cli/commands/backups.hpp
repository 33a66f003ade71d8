#pragma once
// `harbrix backups`: carries a record whose `command` is an optional subcommand choice. The arguments and subcommands are declared in
// declare_backups; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Backups {};

void declare_backups(Declare<Backups>& command);

}  // namespace harbrix::cli
