#pragma once
// `harbrix environment database-backup-schedules`, `database-backup-schedule-stop` and
// `database-backup`: the repeating backups of a database on another host, and a backup of it
// through its checked connection, now or on cron patterns.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct DatabaseBackup;
namespace exports {
struct BackupSchedules;
struct BackupScheduleStop;
}  // namespace exports
}  // namespace harbrix::cli::environment

namespace harbrix {

// "Back up the database behind database connection {} {timing}. {delivery}, downloadable until
// its expiry." The timing is "now" without patterns, else "on {n} cron pattern(s)".
Text describe_database_backup(std::string_view connection, std::optional<std::size_t> patterns,
                              bool download_only);

Status run_database_backup_schedules(platform::Context& context, const GlobalOptions& globals,
                                     const cli::environment::exports::BackupSchedules& args);
Status run_database_backup_schedule_stop(platform::Context& context, const GlobalOptions& globals,
                                         const cli::environment::exports::BackupScheduleStop& args);
Status run_database_backup(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::DatabaseBackup& args);

}  // namespace harbrix
