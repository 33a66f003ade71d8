/*
 * Declares `harbrix backups` and its three subcommands. Each chain pairs a record type with its
 * text, its arguments and the handler that runs it. A typed argument lands in the member named by
 * the pointer, and the filled record belongs to that one handler. The bare command has a record
 * and handler of its own. kBackupsCommand carries declare_backups to the top-level table, so
 * nothing is built until it is called.
 */
#include "cli/tree/backups.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/backups/backups.hpp"

namespace harbrix::cli {

void declare_backups(Command& top) {
    Declare<Backups> command(top);
    using namespace backups;
    // Optional is what lets the bare command reach run_backup_status below; the table entry at the
    // end repeats the same rule, so change both together.
    auto choice = command.subcommands(SubcommandRule::Optional);

    choice.add<Requests>("requests")
        .about("The fresh backups this environment has asked for, newest first")
        .arg(&Requests::environment, positional("environment")
                                         .value_name("ENVIRONMENT")
                                         .required()
                                         .help("The environment whose requests to list"))
        .runs<run_backup_requests>();

    choice.add<RequestShow>("request-show")
        .about("One fresh backup request, with its state and any actionable failure")
        .arg(&RequestShow::environment, positional("environment")
                                            .value_name("ENVIRONMENT")
                                            .required()
                                            .help("The environment the request belongs to"))
        .arg(&RequestShow::request,
             positional("request").value_name("REQUEST").required().help("The request's own UUID"))
        .runs<run_backup_request_show>();

    // The first sentence of the long text repeats the short one, so edit them together. The
    // Request record holds just the environment.
    choice.add<Request>("request")
        .about("Ask for a fresh backup of the application files and managed databases")
        .long_about(
            "Ask for a fresh backup of the application files and managed databases.\n\n"
            "It is copied to the company's own armed bucket, and completion is reported "
            "only from this request's own state. Writing needs `--confirm`; `--dry-run` "
            "describes it and sends nothing.")
        .arg(&Request::environment, positional("environment")
                                        .value_name("ENVIRONMENT")
                                        .required()
                                        .help("The environment to back up"))
        .runs<run_backup_request>();

    // Not required, matching the optional member: `harbrix backups` leaves it empty, while
    // `harbrix backups requests prod` fills Requests::environment instead.
    command.arg(&Backups::environment, positional("environment")
                                           .value_name("ENVIRONMENT")
                                           .help("The environment whose backups to report"));
    command.runs<run_backup_status>();
}

const TopLevelCommand kBackupsCommand{"backups", "An environment's backup status, and the fresh backups it has asked for",
                                   SubcommandRule::Optional, true, true, declare_backups};

}  // namespace harbrix::cli
