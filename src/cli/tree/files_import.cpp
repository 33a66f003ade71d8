// `files import`: the server-side copy of a site's files from an old host into one application's
// folder, and the commands that follow and control it.

#include "cli/declare.hpp"
#include "cli/tree/files.hpp"
#include "commands/files_import/files_import.hpp"

namespace harbrix::cli {
namespace {

// Shared by the import target, start and status, so the option reads the same in each; list passes
// its own wording because it reads many imports, not one.
constexpr const char* kEnvironmentHelp = "The environment the import runs in";

// The required form of --environment, for subcommands that act on existing imports. start declares
// its own copy without required(), so a start that names no environment gets past the parser and
// reaches its handler.
Arg environment_option(const char* help) {
    return option("environment", "environment")
        .value_name("ENVIRONMENT_UUID")
        .required()
        .help(help);
}

// The follows value is the id of the option this one belongs to, with underscores, not its long
// name: start passes preview_deletes and status passes wait. A typed --timeout without that option
// is refused, since nothing would be followed. The default is 1800 seconds, which is 30 minutes,
// and the kind is given no bounds.
Arg timeout_option(std::string_view follows, const char* help) {
    return option("timeout", "timeout")
        .value_name("SECONDS")
        .kind(unsigned_integer_kind(std::nullopt, std::nullopt))
        .default_value("1800")
        .requires_arg(follows)
        .help(help);
}

// Used in two ways: add_control calls it on a leaf whose whole record is an ImportTarget, and
// schedule hands it to include() for the ImportTarget embedded in its own record. A change here
// therefore reaches six subcommands: stop, undo, run-now, pause, resume and schedule.
void define_import_target(Declare<ImportTarget>& command) {
    command
        .arg(&ImportTarget::import,
             positional("import").value_name("IMPORT_UUID").required().help("The import"))
        .arg(&ImportTarget::environment, environment_option(kEnvironmentHelp));
}

// The five control writes share one argument record; each leaf names its own handler.
template <harbrix::Status (*Handler)(platform::Context&, const GlobalOptions&, const ImportTarget&)>
void add_control(Group& choice, const char* name, const char* about) {
    auto control = choice.add<ImportTarget>(name);
    control.about(about);
    define_import_target(control);
    // The handler is a template argument, so a function that does not take an ImportTarget fails
    // to compile instead of being bound to the wrong record.
    control.template runs<Handler>();
}

// At most one of the four sign-in sources: each conflict is declared on the earlier option of
// its pair, and the parser holds it both ways.
void define_sign_in_args(Declare<SignInArgs>& command) {
    // Four sources make six pairs: password_stdin declares three, password_file two, key_file one
    // and generate_key none. A fifth source added at the end would need a conflicts_with line on
    // each of the four before it. No source is required, so giving none also parses, and
    // --no-input combines with any of them.
    command
        .arg(&SignInArgs::password_stdin,
             flag("password_stdin", "password-stdin")
                 .conflicts_with("password_file")
                 .conflicts_with("key_file")
                 .conflicts_with("generate_key")
                 .help("Read the password from standard input. It is never printed"))
        .arg(&SignInArgs::password_file,
             option("password_file", "password-file")
                 .value_name("PATH")
                 .conflicts_with("key_file")
                 .conflicts_with("generate_key")
                 .help("Read the password from a private file (mode 600). It is never printed"))
        .arg(&SignInArgs::key_file,
             option("key_file", "key-file")
                 .value_name("PATH")
                 .conflicts_with("generate_key")
                 .help("SFTP only: sign in with the private key in this file (mode 600). It is "
                       "never printed"))
        .arg(&SignInArgs::generate_key,
             flag("generate_key", "generate-key")
                 .help("SFTP only: Hosting makes a key pair and prints the public half to add on "
                       "the old host"))
        .arg(&SignInArgs::no_input, flag("no_input", "no-input")
                                        .help("Never prompt; refuse with the missing values "
                                              "named instead"));
}

void declare_start(Group& choice) {
    using files::ImportStartArgs;
    auto start = choice.add<ImportStartArgs>("start");
    // No argument written out in this function is required, so a bare start parses and judging
    // what is missing falls to the handler. --source excludes both --connection and --from because
    // its address already carries the host and the folder; with --from beside it, two folders
    // would be named for one copy.
    start
        .arg(&ImportStartArgs::environment,
             option("environment", "environment")
                 .value_name("ENVIRONMENT_UUID")
                 .help(kEnvironmentHelp))
        .arg(&ImportStartArgs::application,
             option("application", "application")
                 .value_name("APPLICATION_UUID")
                 .help("The application the files go into"))
        .arg(&ImportStartArgs::connection,
             option("connection", "connection")
                 .value_name("NAME_OR_UUID")
                 .help("The saved provider connection to copy from, by name or uuid. It must "
                       "have passed a check"))
        .arg(&ImportStartArgs::from,
             option("from", "from")
                 .value_name("FOLDER")
                 .help("The folder on the old host: the connection's start folder by default, a "
                       "relative path is read inside it, and an absolute one from the login's "
                       "root"))
        .arg(&ImportStartArgs::source,
             option("source", "source")
                 .value_name("URL")
                 .conflicts_with("connection")
                 .conflicts_with("from")
                 .help("Copy once from an old-host address (protocol, user, host, port and "
                       "folder) without saving a connection"))
        .arg(&ImportStartArgs::to,
             option("to", "to")
                 .value_name("FOLDER")
                 .help("The application folder the files go into: with one file tree, / is its "
                       "root and wp-content/uploads a folder in it; with several, name the tree "
                       "first, such as wordpress/wp-content"))
        .include(&ImportStartArgs::limits, define_limit_args, "LimitArgs");
    // After the limits, whose declaration sets an about text of its own for the embedder to
    // replace.
    start.about(
        "Preview with --dry-run, start with --confirm, or with --mirror --preview-deletes list "
        "what it would delete");
    // The mirror options form a chain of ids: max_delete and preview_deletes need mirror, and
    // timeout needs preview_deletes. So a typed `--timeout 60` parses only when --preview-deletes
    // and --mirror are both given. The --max-delete kind is signed and has no bounds, so it reads
    // -1 as a number and leaves the range to be judged after parsing.
    start
        .arg(&ImportStartArgs::without_undo_point,
             flag("without_undo_point", "without-undo-point")
                 .help("Start without an undo point when the folder has one coming but there is "
                       "no room for it"))
        .include(&ImportStartArgs::schedule, define_schedule_flags, "ScheduleFlags")
        .arg(&ImportStartArgs::mirror,
             flag("mirror", "mirror")
                 .help("Advanced: also delete files missing on the old host, guarded by "
                       "--max-delete and an undo point or recovery folder"))
        .arg(&ImportStartArgs::max_delete,
             option("max_delete", "max-delete")
                 .value_name("N")
                 .kind(signed_integer_kind(std::nullopt, std::nullopt))
                 .requires_arg("mirror")
                 .help("With --mirror: the most files one run may delete (the API's default "
                       "otherwise)"))
        .arg(&ImportStartArgs::preview_deletes,
             flag("preview_deletes", "preview-deletes")
                 .requires_arg("mirror")
                 .help("With --mirror: run the mirror once with rclone --dry-run, wait, and list "
                       "the files it would delete. Changes nothing, so it needs no --confirm; it "
                       "runs once now, whatever --schedule says"))
        .arg(&ImportStartArgs::timeout,
             timeout_option("preview_deletes", "How long --preview-deletes follows the check, in "
                                               "seconds"))
        .include(&ImportStartArgs::sign_in, define_sign_in_args, "SignInArgs")
        .runs<run_file_import_start>();
}

}  // namespace

// Hangs the subcommands on the command the caller passes in, by building the Group straight on it;
// the command's own about text is not set here.
void declare_files_import(Command& import) {
    Group choice(import);
    declare_start(choice);

    choice.add<files::imports::List>("list")
        .about("The environment's imports, newest first")
        .arg(&files::imports::List::environment,
             environment_option("The environment whose imports to list"))
        .runs<run_file_import_list>();

    using files::imports::Status;
    // The using line above makes Status mean the import record for the rest of this function, not
    // the harbrix::Status that handlers return. The record has the same two target fields as
    // ImportTarget plus wait and timeout, so its arguments are written out instead of going
    // through define_import_target.
    choice.add<Status>("status")
        .about(
            "One import's state, attempt and progress. A finished import exits 0 completed, 1 "
            "otherwise")
        .arg(&Status::import,
             positional("import").value_name("IMPORT_UUID").required().help("The import to read"))
        .arg(&Status::environment, environment_option(kEnvironmentHelp))
        .arg(&Status::wait, flag("wait", "wait").help("Follow the import until it ends"))
        .arg(&Status::timeout,
             timeout_option("wait", "How long --wait follows the import, in seconds"))
        .runs<run_file_import_show>();

    // Each call pairs a typed word with its handler by hand. All five handlers have the same
    // signature, so the compiler cannot notice two of them being swapped.
    add_control<run_file_import_stop>(choice, "stop", "Stop an import. Files already copied stay");
    add_control<run_file_import_undo>(
        choice, "undo",
        "Undo a finished import from its undo point: the folder goes back to how it was before the copy");
    add_control<run_file_import_run_now>(
        choice, "run-now", "Start a run of a scheduled import now. The next scheduled run does not move");
    add_control<run_file_import_pause>(
        choice, "pause", "Pause a schedule: no run starts until it is resumed. A run that is going finishes");
    add_control<run_file_import_resume>(
        choice, "resume", "Resume a paused schedule from its next run; missed runs are not caught up");

    using files::ScheduleEditArgs;
    // The record embeds the import target and the same schedule flags that start includes, so both
    // subcommands share one set of flag definitions. An option left out means its value is kept,
    // so leaving out the end date cannot also mean removing it; that is why --no-until exists as a
    // flag of its own, and why it excludes until.
    auto schedule = choice.add<ScheduleEditArgs>("schedule");
    schedule
        .about(
            "Change a schedule's patterns, timezone or end date; what is not given keeps its "
            "value")
        .include(&ScheduleEditArgs::target, define_import_target, "ImportTarget")
        .include(&ScheduleEditArgs::schedule, define_schedule_flags, "ScheduleFlags")
        .arg(&ScheduleEditArgs::no_until,
             flag("no_until", "no-until")
                 .conflicts_with("until")
                 .help("Remove the end date: the schedule runs until it is stopped"))
        .runs<run_file_import_schedule>();
}

}  // namespace harbrix::cli
