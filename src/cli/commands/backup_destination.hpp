#pragma once
// `harbrix backup-destination`: carries a record whose `command` is an optional subcommand choice.
// declare_backup_destination declares its arguments and subcommands; the top-level table then sets
// its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct BackupDestination {};

void declare_backup_destination(Declare<BackupDestination>& command);

}  // namespace harbrix::cli
