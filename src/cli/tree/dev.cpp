/*
 * Declares the commands that make, run, inspect, refresh and delete a local site copy. Prepare and
 * refresh pull from the environment, so they carry the SFTP sign-in and keep the default account
 * requirement; start, status, stop and delete act on the local folder and switch that requirement
 * off. The sign-in arguments are defined once, in define_dev_sign_in_args, and included in both
 * records. Each leaf then hands its filled record to its own handler.
 */
#include "cli/tree/dev.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/dev/dev.hpp"

namespace harbrix::cli {
namespace {

// Not marked as required, so an omitted folder leaves the record's optional empty and the handler
// falls back to the current folder. Prepare can't use this helper, since it must be told where to
// create the copy.
Arg folder_positional() {
    return positional("folder").value_name("FOLDER").help(
        "The copy's folder (default: the current one)");
}

}  // namespace

// Fills a DevSignIn wherever one is embedded. In option() and flag() the first text is the
// argument's id and the second its spelling on the command line, which is why conflicts_with names
// "password_file" with an underscore. Giving both password sources is refused, as only one can
// supply the secret; giving neither is valid. With `--key-file`, the password read is the key's
// passphrase.
void define_dev_sign_in_args(Declare<DevSignIn>& command) {
    command
        .arg(&DevSignIn::user, option("user", "user")
                                   .value_name("LOGIN")
                                   .required()
                                   .help("The environment's SFTP login the files are pulled with"))
        .arg(&DevSignIn::key_file, option("key_file", "key-file")
                                       .value_name("PATH")
                                       .help("Sign in with the private key in this file"))
        .arg(&DevSignIn::password_stdin,
             flag("password_stdin", "password-stdin")
                 .conflicts_with("password_file")
                 .help("Read the login's password, or the key's passphrase, from standard input"))
        .arg(&DevSignIn::password_file,
             option("password_file", "password-file")
                 .value_name("PATH")
                 .help("Read the login's password, or the key's passphrase, from a private file "
                       "(mode 600)"));
}

void declare_dev(Command& top) {
    Declare<Dev> command(top);
    using namespace dev;
    auto choice = command.subcommands(SubcommandRule::Required);
    // `--from` has no kind(), so its env:/path form is not checked at this point: `env:/wordpress`
    // and plain `/wordpress` both reach the handler as text. The other three values are likewise
    // only checked for presence.
    auto prepare = choice.add<Prepare>("prepare");
    // The record embeds the sign-in, so its own group lists no members.
    prepare
        .arg(&Prepare::folder, positional("folder").value_name("FOLDER").required().help(
                                   "The new folder the copy is made in"))
        .arg(&Prepare::environment, option("environment", "environment")
                                        .value_name("ENVIRONMENT_UUID")
                                        .required()
                                        .help("The environment the site runs in"))
        .arg(&Prepare::database, option("database", "database")
                                     .value_name("DATABASE_UUID")
                                     .required()
                                     .help("The site's database to export"))
        .arg(&Prepare::from,
             option("from", "from")
                 .value_name("ENV_PATH")
                 .required()
                 .help("The site's folder in the environment (env:/path), such as env:/wordpress"))
        .include<DevSignIn>(&Prepare::sign_in, define_dev_sign_in_args, "DevSignIn")
        .about(
            "Make a new folder with the site's files, a fresh export of its database, a local "
            "wp-config.php and a Compose file");
    prepare.runs<run_dev_prepare>();
    // Working on a local copy needs no account; only making or refreshing one reads the API.
    choice.add<Start>("start")
        .needs_account(false)
        .about(
            "Run it with Docker: the site and Mailpit on 127.0.0.1 only. The first start "
            "imports the database and replaces the site's address with the local one")
        .arg(&Start::folder, folder_positional())
        .runs<run_dev_start>();
    choice.add<Status>("status")
        .needs_account(false)
        .about(
            "Where it came from, when the files and the database were taken, and what is "
            "running")
        .arg(&Status::folder, folder_positional())
        .runs<run_dev_status>();
    choice.add<Stop>("stop")
        .needs_account(false)
        .about("Stop it; files and database stay")
        .arg(&Stop::folder, folder_positional())
        .runs<run_dev_stop>();
    // The sign-in is included afresh, so `--user` is required here as well, even though the copy
    // was already prepared with a login.
    auto refresh = choice.add<Refresh>("refresh");
    refresh.arg(&Refresh::folder, folder_positional())
        .include<DevSignIn>(&Refresh::sign_in, define_dev_sign_in_args, "DevSignIn")
        .about(
            "Prepare a new copy beside it with newer files and a fresh database, then swap it "
            "in; the old copy is kept beside it in a dated .previous folder");
    refresh.runs<run_dev_refresh>();
    // The folder is optional here too, so a bare `dev delete` targets the copy in the current
    // folder.
    choice.add<Delete>("delete")
        .needs_account(false)
        .about("Stop it and remove the folder and its database")
        .arg(&Delete::folder, folder_positional())
        .runs<run_dev_delete>();
}

const TopLevelCommand kDevCommand{"dev", "A local copy of one WordPress site with its database, run with Docker",
                                   SubcommandRule::Required, true, true, declare_dev};

}  // namespace harbrix::cli
