/*
 * Declares the command-line shape of the sign-in assignment, routed-domain and database
 * subcommands and ties each runnable one to its handler. declare_environment_databases wraps the
 * `environment` command in a Group, lets two helpers add the nested `site-user` and `database`
 * trees, and adds the flat leaves itself. A leaf names a record type, binds arguments to that
 * record's members by member pointer, and ends with runs<handler>. No rule between two arguments
 * is declared here, so combinations reach the handlers as typed.
 */
#include "cli/tree/environment_databases.hpp"

#include "cli/declare.hpp"
#include "commands/environment/site_access.hpp"
#include "commands/environment/database_writes.hpp"
#include "commands/environment/databases.hpp"
#include "commands/environment/domains.hpp"

namespace harbrix::cli {
namespace {

using namespace environment;

// Shared by the four `database` verbs, `database-show` and `database-reveal`. It points to a
// string literal, so it stays valid for the whole run however long the help text is held.
constexpr const char* kBelongsTo = "The environment the database belongs to";

// The string "environment" is the argument's id, and the four site-user acts name that id again in
// from_parent. The compiler checks neither string, so a rename has to be made in both places.
Arg environment_positional(const char* help) {
    return positional("environment").value_name("ENVIRONMENT").required().help(help);
}

Arg database_positional(const char* help) {
    return positional("database").value_name("DATABASE").required().help(help);
}

Arg assignment_positional(const char* help) {
    return positional("assignment").value_name("ASSIGNMENT").required().help(help);
}

// This command takes an argument of its own before the act, so a line reads `site-user ENV invite
// --email ADDRESS`. The `database` verbs differ: there the environment follows the verb.
void declare_site_user(Group choice) {
    using namespace site_user;
    auto command = choice.add<SiteUser>("site-user");
    command.about("One person's sign-in assignment on this environment, and the act on it")
        .arg(&SiteUser::environment,
             environment_positional("The environment the assignment belongs to"));
    // SiteUser has no runs<> call, so a line that stops after the environment has nothing to run;
    // Required makes an act part of the line.
    Group acts = command.subcommands(SubcommandRule::Required);
    // from_parent fills Invite::environment from the value parsed on `site-user`, so the user
    // types it once and the handler still gets a complete record. The three acts below do the
    // same.
    acts.add<Invite>("invite")
        .about("Invite one address to sign in")
        .from_parent(&Invite::environment, "environment")
        .arg(&Invite::email, option("email", "email")
                                 .value_name("ADDRESS")
                                 .required()
                                 .help("The address to invite"))
        .runs<run_site_user_invite>();
    acts.add<Resend>("resend")
        .about("Send this assignment's invitation again")
        .from_parent(&Resend::environment, "environment")
        .arg(&Resend::assignment,
             assignment_positional("The assignment whose invitation to send again"))
        .runs<run_site_user_resend>();
    acts.add<Refresh>("refresh")
        .about("Re-sync this assignment's identity with the provider")
        .from_parent(&Refresh::environment, "environment")
        .arg(&Refresh::assignment, assignment_positional("The assignment to re-sync"))
        .runs<run_site_user_refresh>();
    acts.add<Remove>("remove")
        .about(
            "Remove the assignment. The person's access stops working; their identity is the "
            "provider's and stays")
        .from_parent(&Remove::environment, "environment")
        .arg(&Remove::assignment, assignment_positional("The assignment to remove"))
        .runs<run_site_user_remove>();
}

// `database` has no record and no arguments, so each verb declares the environment itself. A
// retirement takes two runs: `review` yields a digest and a generation, and `retire` takes them
// back. The using-directive is local, which keeps short names such as Create and Bind out of the
// other functions.
void declare_database(Group choice) {
    using namespace database;
    Group verbs = choice.add_group("database");
    verbs.command().about = "The retirement review for one environment-owned database";
    verbs.add<Review>("review")
        .about("What retiring the identity would do, and what it would keep")
        .arg(&Review::environment, environment_positional(kBelongsTo))
        .arg(&Review::database, database_positional("The database identity to review"))
        .runs<run_database_review>();
    // `--bind` and `--extensions` may be left out and then stay empty optionals. Both travel as
    // raw text: `--bind a,b` arrives as the one string "a,b". The engine is not compared with the
    // extensions here.
    verbs.add<Create>("create")
        .about("Declare one independent, environment-owned identity")
        .arg(&Create::environment, environment_positional(kBelongsTo))
        .arg(&Create::key,
             option("key", "key")
                 .value_name("KEY")
                 .required()
                 .help("The configuration key, which also names the database and its SQL user"))
        .arg(&Create::engine, option("engine", "engine")
                                  .value_name("NAME")
                                  .required()
                                  .help("The SQL engine it runs on"))
        .arg(&Create::bind,
             option("bind", "bind")
                 .value_name("UUID")
                 .help("The applications that may consume it as it is made, comma-separated"))
        .arg(&Create::extensions,
             option("extensions", "extensions")
                 .value_name("NAME")
                 .help("PostgreSQL extensions to preload; refused for any other engine"))
        .runs<run_database_create>();
    // The list is replaced, not extended: to add c to the consumers a and b, pass `--bind a,b,c`.
    // Neither flag is required and no conflict is declared, so a line with both or neither reaches
    // run_database_bind.
    verbs.add<Bind>("bind")
        .about("Replace which applications may consume the identity")
        .arg(&Bind::environment, environment_positional(kBelongsTo))
        .arg(&Bind::database,
             database_positional("The database identity whose consumers to replace"))
        .arg(&Bind::bind, option("bind", "bind")
                              .value_name("UUID")
                              .help("The application uuids that may consume it, comma-separated; "
                                    "replaces the whole list"))
        .arg(&Bind::clear_bindings,
             flag("clear_bindings", "clear-bindings").help("Detach every application from it"))
        .runs<run_database_bind>();
    // Digest and generation are optional to the parser, so the handler sees an empty optional for
    // one left out. The generation stays text, and allow_negative_numbers lets a value such as -1
    // be read as N, not as a flag.
    verbs.add<Retire>("retire")
        .about("Record a retirement against the digest and generation a review produced")
        .arg(&Retire::environment, environment_positional(kBelongsTo))
        .arg(&Retire::database, database_positional("The database identity to retire"))
        .arg(&Retire::digest, option("digest", "digest")
                                  .value_name("DIGEST")
                                  .help("The inventory digest from the retirement review"))
        .arg(&Retire::generation, option("generation", "generation")
                                      .value_name("N")
                                      .allow_negative_numbers()
                                      .help("The desired generation from the same review"))
        .runs<run_database_retire>();
}

}  // namespace

void declare_environment_databases(Command& top) {
    Group choice(top);
    declare_site_user(choice);
    choice.add<Domains>("domains")
        .about("The domains routed to the environment")
        .arg(&Domains::environment,
             environment_positional("The environment whose routed domains to list"))
        .runs<run_environment_domains>();
    choice.add<Databases>("databases")
        .about("The databases attached to the environment")
        .arg(&Databases::environment,
             environment_positional("The environment whose databases to list"))
        .runs<run_environment_databases>();
    choice.add<DatabaseShowArgs>("database-show")
        .about("One database's access detail, without its password")
        .arg(&DatabaseShowArgs::environment, environment_positional(kBelongsTo))
        .arg(&DatabaseShowArgs::database, database_positional("The database to show"))
        .runs<run_database_show>();
    declare_database(choice);
    // Takes the same two positionals as `database-show`; the separate record and handler are what
    // set revealing the password apart.
    choice.add<DatabaseReveal>("database-reveal")
        .about("One database's password, returned once and recorded as its own audited action")
        .arg(&DatabaseReveal::environment, environment_positional(kBelongsTo))
        .arg(&DatabaseReveal::database, database_positional("The database whose password to reveal"))
        .runs<run_database_reveal>();
}

}  // namespace harbrix::cli
