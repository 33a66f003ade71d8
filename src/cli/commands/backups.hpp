#pragma once
// `harbrix backups`: carries a record whose `command` is an optional subcommand choice.
// declare_backups declares its arguments and subcommands; the top-level table then sets its about
// text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Backups {};

void declare_backups(Declare<Backups>& command);

}  // namespace harbrix::cli
