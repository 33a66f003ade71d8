/*
 * Declares the `files` command: its subcommands, the arguments that fill each record and the
 * handler each one runs. Most leaves build their own arguments first and then pass through
 * with_login, which adds the shared SFTP login. Pull and push share define_sync_args, which brings
 * the login itself, while connect declares a smaller sign-in without passwords. The import subtree
 * is only opened here and is filled by declare_files_import. Rules between arguments are set here
 * where the parser can express them; reading env:/ paths and applying several defaults is left to
 * the handlers.
 */
#include "cli/tree/files.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/files/files.hpp"

namespace harbrix::cli {
namespace {

// A required positional and nothing more. It also serves paths on this computer, such as
// LOCAL_FOLDER and MOUNTPOINT, so it neither looks for an env:/ prefix nor tells the two sides
// apart.
Arg env_path(std::string_view id, std::string_view value_name, const char* help) {
    return positional(id).value_name(value_name).required().help(help);
}

// The login's options follow each subcommand's own.
template <typename R>
void with_login(Declare<R>& command) {
    // The caller's whole chain is evaluated before this body runs, which is what puts the login
    // after the subcommand's own arguments. R must have a LoginArgs member named login.
    command.include(&R::login, define_login_args, "LoginArgs");
}

}  // namespace

// Only the environment and the user are required; a command line with no key and no password
// source still parses. The password sources exclude each other but not --key-file, because with a
// key they supply its passphrase: `--key-file k --password-stdin` is accepted, while
// --password-stdin with --password-file is refused. conflicts_with takes the other option's id,
// password_file with an underscore, not its long name.
void define_login_args(Declare<LoginArgs>& command) {
    command
        .arg(&LoginArgs::environment, option("environment", "environment")
                                          .value_name("ENVIRONMENT_UUID")
                                          .required()
                                          .help("The environment whose files these are"))
        .arg(&LoginArgs::user, option("user", "user")
                                   .value_name("LOGIN")
                                   .required()
                                   .help("The environment's SFTP login to sign in as"))
        .arg(&LoginArgs::key_file,
             option("key_file", "key-file")
                 .value_name("PATH")
                 .help("Sign in with the private key in this file. It is never printed"))
        .arg(&LoginArgs::password_stdin,
             flag("password_stdin", "password-stdin")
                 .conflicts_with("password_file")
                 .help("Read the login's password, or with --key-file the key's passphrase, from "
                       "standard input. It is never printed"))
        .arg(&LoginArgs::password_file,
             option("password_file", "password-file")
                 .value_name("PATH")
                 .help("Read the login's password, or with --key-file the key's passphrase, from "
                       "a private file (mode 600). It is never printed"));
}

// One declaration serves pull and push, so its help speaks of both, pull first.
void define_sync_args(Declare<SyncArgs>& command) {
    // --max-delete depends on --delete, so `--max-delete 20` alone is refused. The default of 100
    // is stated in the help but not set here, and neither are bounds on the number. --backup-dir
    // and --with-wp-config are declared for both directions although each one's help names a
    // single direction. The login is included last, in the same position with_login gives it.
    command
        .arg(&SyncArgs::source,
             positional("source").value_name("SOURCE").required().help(
                 "pull: the environment folder (env:/path). push: the folder on this computer"))
        .arg(&SyncArgs::destination,
             positional("destination")
                 .value_name("DESTINATION")
                 .required()
                 .help("pull: the folder on this computer. push: the environment folder "
                       "(env:/path)"))
        .arg(&SyncArgs::delete_,
             flag("delete", "delete")
                 .help("Also delete files the source does not have, after a clean transfer"))
        .arg(&SyncArgs::max_delete,
             option("max_delete", "max-delete")
                 .value_name("N")
                 .kind(unsigned_integer_kind(std::nullopt, std::nullopt))
                 .requires_arg("delete")
                 .help("With --delete: the most files a run may delete (default 100)"))
        .arg(&SyncArgs::backup_dir,
             option("backup_dir", "backup-dir")
                 .value_name("FOLDER")
                 .help("pull --delete: the folder that keeps deleted and replaced files, in a "
                       "dated folder (default: the local folder's path plus .harbrix-deleted)"))
        .arg(&SyncArgs::preview,
             flag("preview", "preview")
                 .help("List what would be added, updated and deleted, and change nothing"))
        .arg(&SyncArgs::with_wp_config,
             flag("with_wp_config", "with-wp-config")
                 .help("push: also push wp-config.php, which a push leaves alone otherwise"))
        .include(&SyncArgs::login, define_login_args, "LoginArgs");
}

void declare_files(Command& top) {
    // Files is an empty record with no handler of its own; everything that runs hangs from the
    // subcommands below.
    Declare<Files> command(top);
    using namespace files;
    // A bare `harbrix files` has nothing to run, so a subcommand is required. The kFilesCommand
    // entry carries the same rule; change the two together.
    auto choice = command.subcommands(SubcommandRule::Required);

    // The path is optional here, unlike in the other subcommands, so env_path doesn't fit. Leaving
    // it out gives "/", the same value LsArgs starts with, and lists the login's home.
    with_login(
        choice.add<LsArgs>("ls")
            .about("List a folder in the environment; --recursive lists everything under it")
            .arg(&LsArgs::path, positional("path")
                                    .value_name("ENV_PATH")
                                    .default_value("/")
                                    .help("The folder in the environment; / is the login's home, "
                                          "where the application trees are"))
            .arg(&LsArgs::recursive,
                 flag("recursive", "recursive").help("List everything under the folder"))
            .runs<run_files_ls>());
    // The direction isn't an argument: it follows from which side is written env:/. For `copy
    // env:/a ./b` the record holds source "env:/a" and target "./b" as typed, and the handler
    // works out that this is a download.
    with_login(
        choice.add<CopyArgs>("copy")
            .about(
                "Copy between this computer and the environment (one side is env:/path); files "
                "that differ are replaced and nothing is deleted")
            .arg(&CopyArgs::source,
                 env_path("source", "FROM",
                          "What to copy: env:/path in the environment, or a path here. A "
                          "folder's contents go into the target folder"))
            .arg(&CopyArgs::target,
                 env_path("target", "TO",
                          "Where it goes: env:/path in the environment, or a path here"))
            .runs<run_files_copy>());
    with_login(choice.add<MkdirArgs>("mkdir")
                   .about("Make a folder in the environment")
                   .arg(&MkdirArgs::path,
                        env_path("path", "ENV_PATH", "The folder to make in the environment"))
                   .runs<run_files_mkdir>());
    // Both paths are in the environment, so unlike `copy` there is no local side to mark.
    with_login(
        choice.add<MoveArgs>("move")
            .about("Move or rename a file or folder inside the environment")
            .arg(&MoveArgs::source, env_path("source", "ENV_PATH", "The file or folder to move"))
            .arg(&MoveArgs::target, env_path("target", "NEW_ENV_PATH", "Its new path"))
            .runs<run_files_move>());
    // --recursive isn't tied to the path by any rule here, since the parser can't know whether the
    // path names a file or a folder. It reaches the handler as a bool that is false unless given.
    with_login(
        choice.add<RmArgs>("rm")
            .about(
                "Remove one file, or a folder and everything in it with --recursive. The root is "
                "never removed")
            .arg(&RmArgs::path,
                 env_path("path", "ENV_PATH",
                          "The file, or with --recursive the folder, to remove. The root is never "
                          "removed"))
            .arg(&RmArgs::recursive,
                 flag("recursive", "recursive").help("Remove a folder and everything in it"))
            .runs<run_files_rm>());
    // Pull and push fill the same record type, so the handler named in runs<...>() is all that
    // sets the direction. The compiler would accept the two swapped, and --delete would then
    // remove files on the wrong side.
    auto pull = choice.add<SyncArgs>("pull");
    pull.about(
        "Make a local folder match an environment folder: adds and updates; --delete also "
        "deletes, keeping what it removes in a dated folder. Leaves out .git, wp-content/cache "
        "and .harbrix");
    // This already includes the login, so the leaf must not go through with_login as well, or the
    // login's options would be declared twice.
    define_sync_args(pull);
    pull.runs<run_files_pull>();
    auto push = choice.add<SyncArgs>("push");
    // Wp-config.php is on this list but not on the one for pull, which is why --with-wp-config
    // speaks of push.
    push.about(
        "Make an environment folder match a local one: adds and updates; --delete also deletes "
        "there. Leaves out .git, wp-content/cache, .harbrix and wp-config.php");
    define_sync_args(push);
    push.runs<run_files_push>();

    // --two-way isn't marked required, so a sync without it parses and the handler has to refuse
    // it. The percentage is kept as text with no kind, and allow_negative_numbers lets
    // `--max-delete-percent -5` arrive as the value "-5" instead of being read as an unknown flag;
    // the handler then judges the number. An empty value there means the option was left out, and
    // the default of 50 is applied after parsing.
    with_login(
        choice.add<TwoWayArgs>("sync")
            .about(
                "With --two-way, keep a local folder and an environment folder the same both ways "
                "(rclone bisync). The first run deletes nothing; a file changed on both sides "
                "keeps both copies; stops before deleting more than --max-delete-percent of "
                "either side")
            .arg(&TwoWayArgs::remote,
                 env_path("remote", "ENV_PATH", "The environment folder (env:/path)"))
            .arg(&TwoWayArgs::local,
                 env_path("local", "LOCAL_FOLDER",
                          "The folder on this computer; its .harbrix/ keeps the link and the sync "
                          "state"))
            .arg(&TwoWayArgs::two_way,
                 flag("two_way", "two-way")
                     .help("Change both sides; required, as files sync has no one-way form"))
            .arg(&TwoWayArgs::max_delete_percent,
                 option("max_delete_percent", "max-delete-percent")
                     .value_name("PERCENT")
                     .allow_negative_numbers()
                     .help("The largest share of either side's files a run may delete (default "
                           "50)"))
            .arg(&TwoWayArgs::resync,
                 flag("resync", "resync")
                     .help("Start again from both sides' files, copying missing and newer ones "
                           "each way and deleting nothing"))
            .arg(&TwoWayArgs::with_wp_config,
                 flag("with_wp_config", "with-wp-config")
                     .help("Also sync wp-config.php, which a sync leaves alone otherwise"))
            .arg(&TwoWayArgs::preview,
                 flag("preview", "preview")
                     .help("List what would be added, updated and deleted, and on which side "
                           "each change was made, and change nothing"))
            .runs<run_files_sync>());
    // The remote folder comes first and the local one second, both as plain strings. That the
    // mountpoint exists and is empty can't be expressed in this declaration.
    with_login(
        choice.add<MountArgs>("mount")
            .about(
                "Show an environment folder read-only at an empty local folder until Ctrl-C "
                "unmounts it. Needs macFUSE or FUSE-T on macOS, FUSE on Linux; not yet on "
                "Windows")
            .arg(&MountArgs::remote,
                 env_path("remote", "ENV_PATH", "The environment folder to show (env:/path)"))
            .arg(&MountArgs::mountpoint,
                 env_path("mountpoint", "MOUNTPOINT",
                          "An empty folder on this computer to show it in"))
            .runs<run_files_mount>());
    // ConnectArgs has no login member, so with_login can't be used and the three sign-in options
    // are declared again. This keeps the password options off the command. A change to
    // define_login_args doesn't reach these copies, so keep shared names such as --key-file in
    // step by hand.
    choice.add<ConnectArgs>("connect")
        .about(
            "Print the login as a known_hosts line, an ssh_config Host block and an rclone "
            "remote, for your own ssh, sftp and rclone. It needs the served host key, signs in "
            "with your key or SSH agent, and never prints a password")
        .arg(&ConnectArgs::environment, option("environment", "environment")
                                            .value_name("ENVIRONMENT_UUID")
                                            .required()
                                            .help("The environment whose SFTP login this is"))
        .arg(&ConnectArgs::user, option("user", "user")
                                     .value_name("LOGIN")
                                     .required()
                                     .help("The environment's SFTP login to sign in as"))
        .arg(&ConnectArgs::key_file,
             option("key_file", "key-file")
                 .value_name("PATH")
                 .help("The private key file the settings name; with none, they sign in with "
                       "the SSH agent"))
        .runs<run_files_connect>();

    // Taken by reference so that the about text and the subcommands land in the command tree and
    // not in a copy. The group is given no record here, so the text is assigned to the Command
    // itself.
    Command& import = choice.add_group("import").command();
    import.about =
        "Copy files from an old host into one application's folder; the copy runs on the server "
        "until it completes";
    // Needs the plain Command, not a Declare, because it only adds subcommands beneath it.
    declare_files_import(import);
}

// The about text for `files` lives here and not in declare_files, which the table reaches through
// the last field.
const TopLevelCommand kFilesCommand{"files", "Copy a site's files from an old host into an application, on the server",
                                   SubcommandRule::Required, true, true, declare_files};

}  // namespace harbrix::cli
