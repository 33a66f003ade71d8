/*
 * Declares the `access` command line: every subcommand ties its arguments to the fields of one
 * record type and names its handler. declare_access adds the entries in listing order and opens
 * three groups, `user`, `key` and `password`, each filled by its own function on the Group it is
 * given. The small helpers at the top keep the recurring environment, login and switch arguments
 * alike. Parsing rules are declared here; what a value means is left to the handlers.
 */
#include "cli/tree/access.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/access/handlers.hpp"

namespace harbrix::cli {
namespace {

Arg environment_positional(const char* help) {
    return positional("environment").value_name("ENVIRONMENT").required().help(help);
}

// A required option rather than a positional, so the login cannot be mistaken for the environment
// or the key beside it. `user-set` and `user-show` differ and take theirs as a positional.
Arg access_user_option(const char* help) {
    return option("access_user", "access-user").value_name("UUID").required().help(help);
}

// Optional as built: `settings-set` chains .required() to it, while `user-set` leaves it open so
// that an absent switch means no change.
Arg switch_option(std::string_view id, std::string_view long_name, const char* help) {
    return option(id, long_name).value_name("on|off").kind(on_off_kind()).help(help);
}

constexpr const char* kLoginsEnvironment = "The environment the login belongs to";

// `Add` and `Remove` exist in both access::user and access::key, so each function brings in one
// namespace inside its own body. With both brought in at file scope the names would be ambiguous.
void declare_user(Group choice) {
    using namespace access::user;
    // Two names are required and they are different things: `--username` is what sshd will hold,
    // `--name` the label on display. `--key-name` may be left out, and its optional field then
    // stays empty for the handler to fall back on the label.
    choice.add<Add>("add")
        .about("Add a login, with the public key it authenticates with")
        .arg(&Add::environment,
             environment_positional("The environment the login is being added to"))
        .arg(&Add::username, option("username", "username")
                                 .value_name("NAME")
                                 .required()
                                 .help("The login name the environment's sshd will hold"))
        .arg(&Add::name, option("name", "name")
                             .value_name("NAME")
                             .required()
                             .help("The label the login is shown under"))
        .arg(&Add::key_name,
             option("key_name", "key-name")
                 .value_name("NAME")
                 .help("The name to record for the public key; defaults to the login's own label"))
        .arg(&Add::public_key_file,
             option("public_key_file", "public-key-file")
                 .value_name("PATH")
                 .required()
                 .help("The file holding the login's public key; only the public half is ever "
                       "sent"))
        .runs<run_access_user_add>();
    choice.add<Remove>("remove")
        .about("Remove a login. The files it wrote are retained")
        .arg(&Remove::environment, environment_positional(kLoginsEnvironment))
        .arg(&Remove::access_user, access_user_option("The login to remove"))
        .runs<run_access_user_remove>();
}

void declare_key(Group choice) {
    using namespace access::key;
    choice.add<Add>("add")
        .about("Attach one more public key to a login")
        .arg(&Add::environment, environment_positional(kLoginsEnvironment))
        .arg(&Add::access_user, access_user_option("The login the key authenticates"))
        .arg(&Add::name, option("name", "name")
                             .value_name("NAME")
                             .required()
                             .help("The name to record for the key"))
        .arg(&Add::public_key_file,
             option("public_key_file", "public-key-file")
                 .value_name("PATH")
                 .required()
                 .help("The file holding the public key; it must be readable only by this "
                       "account"))
        .runs<run_access_key_add>();
    // The key is the second positional although --access-user is declared between the two.
    choice.add<Remove>("remove")
        .about("Remove one key from a login. The login and its other keys keep working")
        .arg(&Remove::environment, environment_positional(kLoginsEnvironment))
        .arg(&Remove::access_user, access_user_option("The login the key authenticates"))
        .arg(&Remove::key,
             positional("key").value_name("KEY").required().help("The key to remove"))
        .runs<run_access_key_remove>();
}

void declare_password(Group choice) {
    using namespace access::password;
    // Both sources are optional here, with no rule between them: none, one or both get past the
    // parser. No option takes the password itself, which would otherwise show up in shell history
    // and in the process list.
    choice.add<Set>("set")
        .about(
            "Set this login's password from a private file or stdin; it is never taken from an "
            "argument")
        .arg(&Set::environment, environment_positional(kLoginsEnvironment))
        .arg(&Set::access_user, access_user_option("The login whose password is being set"))
        .arg(&Set::password_file,
             option("password_file", "password-file")
                 .value_name("PATH")
                 .help("The file the password is read from; it must be readable only by this "
                       "account"))
        .arg(&Set::password_stdin, flag("password_stdin", "password-stdin")
                                       .help("Read the password from stdin instead of a file"))
        .runs<run_access_password_set>();
    choice.add<Clear>("clear")
        .about("Clear this login's password. Its keys keep working")
        .arg(&Clear::environment, environment_positional(kLoginsEnvironment))
        .arg(&Clear::access_user,
             access_user_option("The login whose password is being cleared"))
        .runs<run_access_password_clear>();
}

}  // namespace

// Works in two levels: leaves are added straight to `choice`, while each group is opened here and
// handed as its own Group to a helper above.
void declare_access(Command& top) {
    Declare<Access> command(top);
    using namespace access;
    auto choice = command.subcommands(SubcommandRule::Required);

    choice.add<Settings>("settings")
        .about("How to reach the environment, and what this account may change")
        .arg(&Settings::environment,
             environment_positional("The environment whose access to report"))
        .runs<run_access_settings>();
    // Both switches are required because their fields are plain OnOffSwitch values that start as
    // Off. If one could be left out, the handler could not tell a forgotten `--sftp-only` from
    // `--sftp-only off`.
    choice.add<AccessSettingsSetArgs>("settings-set")
        .about(
            "Whether a login may authenticate with a password, and whether logins are "
            "SFTP-only")
        .arg(&AccessSettingsSetArgs::environment,
             environment_positional("The environment whose access settings change"))
        .arg(&AccessSettingsSetArgs::password,
             switch_option("password", "password",
                           "Whether a login may authenticate with a password: on or off")
                 .required())
        .arg(&AccessSettingsSetArgs::sftp_only,
             switch_option("sftp_only", "sftp-only", "Whether logins are SFTP-only: on or off")
                 .required())
        .runs<run_access_settings_set>();
    choice.add<Recover>("recover")
        .about("Reconcile the environment's access from what is recorded")
        .arg(&Recover::environment,
             environment_positional("The environment whose access to reconcile"))
        .runs<run_access_recover>();
    choice.add<Users>("users")
        .about("Every access user on the environment")
        .arg(&Users::environment,
             environment_positional("The environment whose access users to list"))
        .runs<run_access_users>();
    choice.add<User>("user-show")
        .about("One access user, with the keys that authenticate them")
        .arg(&User::environment, environment_positional("The environment the user belongs to"))
        .arg(&User::uuid,
             positional("uuid").value_name("UUID").required().help("The access user to show"))
        .runs<run_access_user_show>();

    // The group has no record of its own, so its help text is set on the command directly. This
    // variable hides the namespace access::user for the rest of the function; the records `Add`
    // and `Remove` are reached inside declare_user instead.
    auto user = choice.add_group("user");
    user.command().about = "The environment's own login accounts: adding one, and removing one";
    declare_user(user);

    // A partial update: neither the name nor the switches are required, and their optional fields
    // stay empty when not typed. `--enabled off` therefore names that state alone. An empty
    // `--name` also keeps the label, as its help says, so a label cannot be cleared this way.
    choice.add<AccessUserSetArgs>("user-set")
        .about("One login's label, enabled state and read-only state")
        .arg(&AccessUserSetArgs::environment, environment_positional(kLoginsEnvironment))
        .arg(&AccessUserSetArgs::access_user, positional("access_user")
                                                  .value_name("ACCESS_USER")
                                                  .required()
                                                  .help("The login to change"))
        .arg(&AccessUserSetArgs::name,
             option("name", "name")
                 .value_name("NAME")
                 .help("The label to show the login under; empty or absent keeps the current one"))
        .arg(&AccessUserSetArgs::enabled,
             switch_option("enabled", "enabled", "Whether the login may authenticate: on or off"))
        .arg(&AccessUserSetArgs::read_only,
             switch_option("read_only", "read-only", "Whether the login is read-only: on or off"))
        .runs<run_access_user_set>();

    auto key = choice.add_group("key");
    key.command().about = "One login's public keys: attaching one, and removing one";
    declare_key(key);

    auto password = choice.add_group("password");
    password.command().about =
        "One login's password: setting it from a private file, and clearing it";
    declare_password(password);

    choice.add<Grants>("grants")
        .about("The logins granted on the environment")
        .arg(&Grants::environment,
             environment_positional("The environment whose login grants to list"))
        .runs<run_access_grants>();
    // Two uuids are involved and both are named options: `--user` is the person being given
    // access, `--access-user` the login handed to them. Swapping bare positionals would be easy to
    // miss, as both have the same form.
    choice.add<Grant>("grant")
        .about("Give one account's user a login on this environment")
        .arg(&Grant::environment, environment_positional("The environment the login is on"))
        .arg(&Grant::user, option("user", "user")
                               .value_name("UUID")
                               .required()
                               .help("The account user being given access"))
        .arg(&Grant::access_user, access_user_option("The login they are being given"))
        .runs<run_access_grant>();
    // Withdraws by the grant's own value, not by login and user, and leaves the login in place;
    // deleting that is `user remove`.
    choice.add<UnGrant>("un-grant")
        .about("Take one grant back. The login stays; only this account's access to it ends")
        .arg(&UnGrant::environment, environment_positional("The environment the grant is on"))
        .arg(&UnGrant::grant,
             positional("grant").value_name("GRANT").required().help("The grant to withdraw"))
        .runs<run_access_un_grant>();
    // What other companies granted is not about any one company.
    choice.add<Received>("received")
        .about("The access other companies have granted to this account")
        .reads_company(false)
        .runs<run_access_received>();
    choice.add<Logins>("logins")
        .about("Recent login attempts on the environment")
        .arg(&Logins::environment,
             environment_positional("The environment whose logins to report"))
        .runs<run_access_logins>();
}

// The row for the top-level table. Required is repeated from the subcommands() call in
// declare_access, so a change of rule belongs in both places.
const TopLevelCommand kAccessCommand{"access", "An environment's access surface",
                                   SubcommandRule::Required, true, true, declare_access};

}  // namespace harbrix::cli
