/*
 * Adds no arguments or subcommands: the declaration leaves the command untouched.
 */
#include "cli/commands/backup_destination.hpp"

namespace harbrix::cli {

void declare_backup_destination(Declare<BackupDestination>& /*command*/) {}

}  // namespace harbrix::cli
