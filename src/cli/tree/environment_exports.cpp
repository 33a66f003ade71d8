/*
 * Declares the commands that list retained backups, turn one into a download, manage repeating
 * backups and import a backup taken from another host. They chain through what the user copies
 * from one run to the next: `export-sources` prints a source ID that `export-create` takes, and
 * `database-import` prints a digest that `database-import-confirm` takes. Nothing in this code
 * carries such a value over by itself.
 */
#include "cli/tree/environment_exports.hpp"

#include "cli/declare.hpp"
#include "commands/environment/backup_schedules.hpp"
#include "commands/environment/database_import.hpp"
#include "commands/environment/exports.hpp"

namespace harbrix::cli {
namespace {

using namespace environment::exports;

Arg environment_positional(const char* help) {
    return positional("environment").value_name("ENVIRONMENT").required().help(help);
}

// The id is `export` but the record members are `export_`, because `export` is a reserved word in
// C++ and cannot name a member. The member pointer ties the two together, not the spelling.
Arg export_positional(const char* help) {
    return positional("export").value_name("EXPORT").required().help(help);
}

// The review and its confirmation name the same three things in the same order.
template <typename R>
void declare_import_target(Declare<R>& command) {
    // Import and ImportConfirm are unrelated types, so &R::member is resolved for whichever is
    // passed, and a record without one of the three members does not compile. All three are
    // positionals, told apart by their place on the line, so reordering these calls changes what
    // both commands accept.
    command
        .arg(&R::environment, environment_positional("The environment that owns the backup"))
        .arg(&R::export_, export_positional("The finished backup of a database on another host"))
        .arg(&R::application, positional("application")
                                  .value_name("APPLICATION")
                                  .required()
                                  .help("The application whose database the backup replaces"));
}

}  // namespace

// Short names such as Create, Refresh and Remove mean the exports records here, through the
// using-directive above; the database family has records with the same names in other namespaces.
void declare_environment_exports(Command& top) {
    Group choice(top);
    choice.add<Sources>("export-sources")
        .about("Retained database backups and file snapshots available for export")
        .arg(&Sources::environment,
             environment_positional("The environment whose retained backups to list"))
        .runs<run_export_sources>();
    // The refresh runs in the background, so `export-sources` called straight afterwards may still
    // show the earlier inventory.
    choice.add<Refresh>("export-sources-refresh")
        .about("Refresh the retained source inventory in the background")
        .arg(&Refresh::environment,
             environment_positional("The environment whose backup inventory to refresh"))
        .runs<run_export_sources_refresh>();
    // The source ID is taken as typed, with no check of its form at this stage.
    choice.add<Create>("export-create")
        .about("Prepare a download from the exact source ID printed by export-sources")
        .arg(&Create::environment,
             environment_positional("The environment that owns the retained source"))
        .arg(&Create::source, positional("source").value_name("SOURCE").required().help(
                                  "The exact opaque source ID from export-sources"))
        .runs<run_export_create>();
    choice.add<Index>("database-exports")
        .about("Database and file exports recorded for the environment")
        .arg(&Index::environment,
             environment_positional("The environment whose requested exports to list"))
        .runs<run_database_exports>();
    choice.add<Download>("database-export-download")
        .about("A finished export's time-limited download")
        .arg(&Download::environment, environment_positional("The environment that owns the export"))
        .arg(&Download::export_, export_positional("The export whose signed download to request"))
        .runs<run_database_export_download>();
    choice.add<Remove>("database-export-remove")
        .about("Retire one export early")
        .arg(&Remove::environment, environment_positional("The environment that owns the export"))
        .arg(&Remove::export_, export_positional("The completed export to remove early"))
        .runs<run_database_export_remove>();
    choice.add<BackupSchedules>("database-backup-schedules")
        .about("The repeating database backups kept in this environment")
        .arg(&BackupSchedules::environment,
             environment_positional("The environment whose repeating backups to list"))
        .runs<run_database_backup_schedules>();
    // Stopping a schedule leaves its exports in place; `database-export-remove` retires those one
    // at a time.
    choice.add<BackupScheduleStop>("database-backup-schedule-stop")
        .about("Stop one repeating database backup. Its exports stay")
        .arg(&BackupScheduleStop::environment,
             environment_positional("The environment that keeps the schedule"))
        .arg(&BackupScheduleStop::schedule, positional("schedule")
                                                .value_name("SCHEDULE")
                                                .required()
                                                .help("The repeating backup to stop"))
        .runs<run_database_backup_schedule_stop>();
    // Built in separate statements because declare_import_target needs a named object for its
    // non-const reference.
    auto review = choice.add<Import>("database-import");
    review.about(
        "Review importing a finished backup from another host into a Moodle application's "
        "database");
    declare_import_target(review);
    review.runs<run_database_import>();
    // Sharing declare_import_target keeps the two lines alike: change the verb, keep the three
    // positionals, and add `--confirmation DIGEST`.
    auto confirm = choice.add<ImportConfirm>("database-import-confirm");
    confirm.about("Confirm that review with its digest; the current data is captured first");
    declare_import_target(confirm);
    // Required, so a confirm line without a digest does not parse. Whether the digest matches the
    // review is not decided here.
    confirm.arg(&ImportConfirm::confirmation,
                option("confirmation", "confirmation")
                    .value_name("DIGEST")
                    .required()
                    .help("The review's digest, printed on its `confirm with` line"))
        .runs<run_database_import_confirm>();
}

}  // namespace harbrix::cli
