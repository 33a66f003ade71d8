/*
 * Declares the redirect, domain, retention, export and backup subcommands of `environment`, each a
 * leaf with its arguments and its handler. The leaves sit flat on the command, with the family
 * spelled in the name, as in `redirect-set`. Four domain leaves share the DomainAction record and
 * get their handler as a template argument; the others each have a record of their own. Limits on
 * a single value, such as on|off or a minimum, are set through kind(), while rules between
 * arguments are left to the handlers.
 */
#include "cli/tree/environment_domains.hpp"

#include "cli/declare.hpp"
#include "commands/environment/reviews.hpp"
#include "commands/environment/domains.hpp"
#include "commands/environment/backup_schedules.hpp"
#include "commands/environment/exports.hpp"
#include "commands/environment/retention.hpp"

namespace harbrix::cli {
namespace {

using namespace environment;

// The databases, exports and domains sources each define a helper of this name; the unnamed
// namespace gives each internal linkage, so they do not collide at link time. The help text comes
// from the caller because the environment's part varies: it owns a name, answers a redirect or
// keeps a backup.
Arg environment_positional(const char* help) {
    return positional("environment").value_name("ENVIRONMENT").required().help(help);
}

// Serves for a redirect's source name as well as for a name the environment serves, so both appear
// as DOMAIN in usage.
Arg domain_positional(const char* help) {
    return positional("domain").value_name("DOMAIN").required().help(help);
}

// Holds the arguments common to the four DomainAction leaves, so a change here alters all four
// commands.
void define_domain_action(Declare<DomainAction>& command) {
    command
        .arg(&DomainAction::environment,
             environment_positional("The environment the name belongs to"))
        .arg(&DomainAction::domain, domain_positional("The name to change"));
}

// Handler is a template argument because runs<> needs the function at compile time. The
// spelled-out signature pins the record: a function that takes another record type, or returns
// something other than harbrix::Status, does not compile here.
template <harbrix::Status (*Handler)(platform::Context&, const GlobalOptions&, const DomainAction&)>
void add_domain_action(Group& choice, const char* name, const char* about) {
    // A named local is needed because define_domain_action takes a non-const reference, which
    // cannot bind to a temporary.
    auto leaf = choice.add<DomainAction>(name);
    define_domain_action(leaf);
    leaf.about(about).runs<Handler>();
}

}  // namespace

// These names share one level with those the other environment families add, so a new leaf needs a
// name none of them uses. `database-export-create` here, for one, sits beside `database-exports`
// from the exports family.
void declare_environment_domains(Command& top) {
    Group choice(top);
    choice.add<Redirects>("redirects")
        .about("The redirects the environment answers")
        .arg(&Redirects::environment,
             environment_positional("The environment whose redirects to list"))
        .runs<run_environment_redirects>();
    // No kind() narrows the target or the mode, so a misspelt word still reaches run_redirect_set.
    // The destination is optional to the parser: `--target fixed` without `--destination` parses
    // and arrives with an empty optional.
    choice.add<RedirectSetArgs>("redirect-set")
        .about("Send one source name to an application or a fixed URL")
        .arg(&RedirectSetArgs::environment,
             environment_positional("The environment the source name belongs to"))
        .arg(&RedirectSetArgs::domain, domain_positional("The source name to redirect"))
        .arg(&RedirectSetArgs::target,
             option("target", "target")
                 .value_name("TARGET")
                 .required()
                 .help("Where the name sends a visitor: application or fixed"))
        .arg(&RedirectSetArgs::mode,
             option("mode", "mode")
                 .value_name("MODE")
                 .required()
                 .help("How long a browser remembers it: temporary or permanent"))
        .arg(&RedirectSetArgs::destination,
             option("destination", "destination")
                 .value_name("URL")
                 .help("The HTTPS address a fixed target sends visitors to. Required for that "
                       "target, unused for the other"))
        .runs<run_redirect_set>();
    // The second positional is the redirect itself, where `redirect-set` takes the source name.
    choice.add<RedirectRemoveArgs>("redirect-remove")
        .about("Remove a redirect; the source name stops pointing elsewhere")
        .arg(&RedirectRemoveArgs::environment,
             environment_positional("The environment the redirect answers in"))
        .arg(&RedirectRemoveArgs::redirect, positional("redirect")
                                                .value_name("REDIRECT")
                                                .required()
                                                .help("The redirect to remove"))
        .runs<run_redirect_remove>();
    // `--intended` has three states: on, off and absent. The optional keeps them apart, so the
    // handler can tell an explicit off from silence. The new name is given as `--hostname`, while
    // the leaves that act on an existing name take it as the DOMAIN positional.
    choice.add<DomainAddArgs>("domain-add")
        .about("Add a name the environment should serve, from one of its applications")
        .arg(&DomainAddArgs::environment,
             environment_positional("The environment the name is added to"))
        .arg(&DomainAddArgs::hostname, option("hostname", "hostname")
                                           .value_name("HOST")
                                           .required()
                                           .help("The hostname the environment should serve"))
        .arg(&DomainAddArgs::application, option("application", "application")
                                              .value_name("APPLICATION_UUID")
                                              .required()
                                              .help("The application that serves the name"))
        .arg(&DomainAddArgs::intended,
             option("intended", "intended")
                 .value_name("on|off")
                 .kind(on_off_kind())
                 .help("Whether the name is only intended, before it resolves: on or off"))
        .runs<run_domain_add>();
    // In these four calls the handler is what separates one act from another, since DomainAction
    // does not record which leaf was chosen. The handlers share one signature, so swapping two of
    // them would still compile and run the wrong act; check name and handler together.
    add_domain_action<run_domain_verify>(choice, "domain-verify", "Check the name's ownership TXT record now");
    add_domain_action<run_domain_check_routing>(choice, "domain-check-routing",
                      "Check a name's routing and report what the platform observed");
    add_domain_action<run_domain_intended>(choice, "domain-intended",
                      "Mark a name as one the environment intends to serve, before it resolves");
    add_domain_action<run_domain_primary>(choice, "domain-primary", "Make a name the environment's canonical address");
    // Has its own record because of the extra switch. Leaving the switch out and writing `on` both
    // mean falling back, yet they reach the handler as different values: an empty optional and an
    // explicit on. Opting out takes a written `off`.
    choice.add<DomainRemoveArgs>("domain-remove")
        .about("Stop serving a name; the record stays readable")
        .arg(&DomainRemoveArgs::environment,
             environment_positional("The environment the name belongs to"))
        .arg(&DomainRemoveArgs::domain, domain_positional("The name to stop serving"))
        .arg(&DomainRemoveArgs::fall_back_to_generated,
             option("fall_back_to_generated", "fall-back-to-generated")
                 .value_name("on|off")
                 .kind(on_off_kind())
                 .help("Whether the environment falls back to its generated hostname: on or off. "
                       "It does by default"))
        .runs<run_domain_remove>();
    choice.add<Retention>("retention")
        .about("How long the environment's backups are kept")
        .arg(&Retention::environment,
             environment_positional("The environment whose retention to report"))
        .runs<run_environment_retention>();
    // The kind sets a floor of 1 and no upper limit of its own, so `--extra-days 0` is refused and
    // the record's initial 0 is not a value a user can send. The instant and the agreement arrive
    // as plain text; ISO and UUID are placeholders in the usage, not checks made here.
    choice.add<RetentionSet>("retention-set")
        .about("Buy extra retention days from a date, against the agreement that prices them")
        .arg(&RetentionSet::environment,
             environment_positional("The environment whose retention is bought"))
        .arg(&RetentionSet::extra_days, option("extra_days", "extra-days")
                                            .value_name("N")
                                            .kind(open_ended_integer_kind(1))
                                            .required()
                                            .help("How many extra days to buy; at least one"))
        .arg(&RetentionSet::effective_at, option("effective_at", "effective-at")
                                              .value_name("ISO")
                                              .required()
                                              .help("The ISO instant the extra days start"))
        .arg(&RetentionSet::agreement, option("agreement", "agreement")
                                           .value_name("UUID")
                                           .required()
                                           .help("The agreement that prices them"))
        .arg(&RetentionSet::package,
             option("package", "package")
                 .value_name("KEY")
                 .help("The package to buy them under; omitted keeps the package the environment "
                       "is already on"))
        .runs<run_retention_set>();
    // Starts the export and nothing more: listing exports and fetching a finished one are
    // `database-exports` and `database-export-download` in the exports family.
    choice.add<DatabaseExportCreate>("database-export-create")
        .about("Take a portable export of one database now")
        .arg(&DatabaseExportCreate::environment,
             environment_positional("The environment the database belongs to"))
        .arg(&DatabaseExportCreate::database, positional("database")
                                                  .value_name("DATABASE")
                                                  .required()
                                                  .help("The database to export"))
        .runs<run_database_export_create>();
    // The environment is where the backup is kept, not where the database runs; the source is
    // reached through CONNECTION. include() adds a shared set of schedule flags, and the member
    // pointer says where in DatabaseBackup they land. Without `--download-only` the member stays
    // false and the backup is also copied to the company's destination.
    choice.add<DatabaseBackup>("database-backup")
        .about("Back up a database on another host through a checked database connection")
        .arg(&DatabaseBackup::environment,
             environment_positional("The environment the backup is kept in"))
        .arg(&DatabaseBackup::connection,
             positional("connection")
                 .value_name("CONNECTION")
                 .required()
                 .help("The checked database connection to back up"))
        .arg(&DatabaseBackup::download_only,
             flag("download_only", "download-only")
                 .help("Keep the download only; do not also copy it to the company's backup "
                       "destination"))
        .include(&DatabaseBackup::schedule, define_schedule_flags, "ScheduleFlags")
        .runs<run_database_backup>();
}

}  // namespace harbrix::cli
