#pragma once
// `harbrix backup-destination`: carries a record whose `command` is an optional subcommand choice. The arguments and subcommands are declared in
// declare_backup_destination; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct BackupDestination {};

void declare_backup_destination(Declare<BackupDestination>& command);

}  // namespace harbrix::cli
