/*
 * Builds the argument tree of `harbrix repository`, which links a company to GitHub and picks the
 * source its applications are built from. The subcommands form a chain: connect starts the
 * handoff, complete finishes it, repositories and branches show what a connection offers, and
 * select answers a selection that detect and resync then take. Revoke ends a connection.
 * Detect-archive stands apart, as it inspects a local ZIP and needs no connection.
 */
#include "cli/tree/repository.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/repository/repository.hpp"

namespace harbrix::cli {
namespace {

// Used by branches and select, which both take the id that the `repositories` subcommand prints.
constexpr const char* kRepositoryIdHelp =
    "The repository id, as `repository repositories` reports it";

// Returns the argument without help so that each caller can describe the connection's part in its
// own command. Detect uses it as it is.
Arg connection_positional() {
    return positional("connection").value_name("CONNECTION").required();
}

}  // namespace

void declare_repository(Command& top) {
    Declare<Repository> command(top);
    using namespace repository;
    // A subcommand must follow `harbrix repository`; kRepositoryCommand repeats the rule.
    auto choice = command.subcommands(SubcommandRule::Required);
    // Connection comes before selection on the command line, the same order as resync. Root and
    // branch are optional and get no default here, so the handler sees when they were left out.
    choice.add<Detect>("detect")
        .about("Inspect a selected repository folder at a pinned commit")
        .arg(&Detect::connection, connection_positional())
        .arg(&Detect::selection, positional("selection").value_name("SELECTION").required())
        .arg(&Detect::root, option("root", "root").value_name("ROOT"))
        .arg(&Detect::branch, option("branch", "branch").value_name("BRANCH"))
        .runs<run_repository_detect>();
    // The ZIP takes the place of connection and selection, and there is no branch because an
    // archive holds a single state of the source. The file is a required option, not a positional.
    choice.add<DetectArchive>("detect-archive")
        .about("Inspect a ZIP without storing its source")
        .arg(&DetectArchive::file, option("file", "file").value_name("FILE").required())
        .arg(&DetectArchive::root, option("root", "root").value_name("ROOT"))
        .runs<run_repository_detect_archive>();
    choice.add<List>("list").about("Every GitHub connection the company holds").runs<run_repository_list>();
    // Takes no arguments. The state it reports ties the later callback to this handoff, so
    // complete has to follow with the callback from the same attempt.
    choice.add<Connect>("connect")
        .about("Start the GitHub handoff: the URL to open and the state that binds the callback to it")
        .runs<run_repository_connect>();
    // The callback URL has no option of its own, only a file or stdin as its source, which keeps
    // it out of the process arguments. Neither source is marked required and no conflict is
    // declared, so choosing between them, or refusing, falls to the handler.
    choice.add<Complete>("complete")
        .about(
            "Finish the handoff with the callback GitHub redirected to, read from a private "
            "file or stdin")
        .arg(&Complete::callback_file,
             option("callback_file", "callback-file")
                 .value_name("PATH")
                 .help("The private file holding the callback URL GitHub redirected to"))
        .arg(&Complete::callback_stdin,
             flag("callback_stdin", "callback-stdin")
                 .help("Read the callback URL from standard input instead of a file"))
        .runs<run_repository_complete>();
    choice.add<Repositories>("repositories")
        .about("The repositories one connection may offer")
        .arg(&Repositories::connection,
             connection_positional().help("The connection whose repositories to list"))
        .runs<run_repository_repositories>();
    // The repository is a positional here but the `--repository` option in select. Both use the
    // same value kind and help text, so an id accepted by one is accepted by the other; keep them
    // alike.
    choice.add<Branches>("branches")
        .about("The branches one repository offers, read from GitHub now, its default first")
        .arg(&Branches::connection,
             connection_positional().help("The connection the repository is reached through"))
        .arg(&Branches::repository, positional("repository")
                                        .value_name("REPOSITORY_ID")
                                        .kind(make_at_least_one_parser())
                                        .required()
                                        .help(kRepositoryIdHelp))
        .runs<run_repository_branches>();
    // The result is the selection that detect and resync expect as their second positional. Branch
    // has no declared default: when omitted, the repository's own default applies, and that is not
    // known at parse time.
    choice.add<Select>("select")
        .about(
            "Choose one repository the connection offers, which answers the selection a "
            "source bind names")
        .arg(&Select::connection,
             connection_positional().help("The connection the selection is made through"))
        .arg(&Select::repository, option("repository", "repository")
                                      .value_name("ID")
                                      .kind(make_at_least_one_parser())
                                      .required()
                                      .help(kRepositoryIdHelp))
        .arg(&Select::branch,
             option("branch", "branch")
                 .value_name("NAME")
                 .help("The branch the selection is bound to; the repository's default when "
                       "omitted"))
        .arg(&Select::config_path,
             option("config_path", "config-path")
                 .value_name("PATH")
                 .help("The path inside the repository the configuration is read from"))
        .runs<run_repository_select>();
    // Needs both the connection and a selection made through it, so select has to come first.
    choice.add<Resync>("resync")
        .about("Re-read the selected repository's source now")
        .arg(&Resync::connection,
             connection_positional().help("The connection the selection was made through"))
        .arg(&Resync::selection, positional("selection")
                                     .value_name("SELECTION")
                                     .required()
                                     .help("The selection to re-read"))
        .runs<run_repository_resync>();
    // Takes the connection alone, since revoking it affects the selections made through it as a
    // whole.
    choice.add<Revoke>("revoke")
        .about("Revoke one connection, so applications bound to its selections stop deploying")
        .arg(&Revoke::connection, connection_positional().help("The connection to revoke"))
        .runs<run_repository_revoke>();
}

// The header declaration makes this const visible to other sources. Its last member is the
// function that fills in the subcommands.
const TopLevelCommand kRepositoryCommand{"repository", "A company's GitHub connections for application source",
                                   SubcommandRule::Required, true, true, declare_repository};

}  // namespace harbrix::cli
