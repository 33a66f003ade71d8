/*
 * Builds the argument tree of `harbrix realm` and exports the entry the top level uses to reach
 * it. Each subcommand pairs a plain record from the header with a run_realm_* handler: the builder
 * binds arguments to the record's members, and the realm work itself happens in the handler. Four
 * subcommands address an environment; attest addresses a Hosting company instead.
 */
#include "cli/tree/realm.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/realm/realm.hpp"

namespace harbrix::cli {
namespace {

// Help is left off so that a caller can chain .help() when it has a text, as prepare and retry do.
Arg required_positional(const char* id, const char* value_name) {
    return positional(id).value_name(value_name).required();
}

// activate and retire name the same three things, without help texts.
template <typename R>
void declare_release_step(Declare<R>& command) {
    // Positionals carry no flag name, so the order of these calls decides which typed word lands
    // in which member. R is deduced from the builder, so a record fits if it has these three
    // members.
    command.arg(&R::environment, required_positional("environment", "ENVIRONMENT"))
        .arg(&R::workload, required_positional("workload", "WORKLOAD"))
        .arg(&R::release, required_positional("release", "RELEASE"));
}

}  // namespace

void declare_realm(Command& top) {
    Declare<Realm> command(top);
    using namespace realm;
    auto choice = command.subcommands(SubcommandRule::Required);

    choice.add<Prepare>("prepare")
        .about("Prepare Kestrin for one protected Keycloak application")
        .arg(&Prepare::environment, required_positional("environment", "ENVIRONMENT")
                                        .help("The environment that owns the application"))
        .arg(&Prepare::workload, required_positional("workload", "WORKLOAD")
                                     .help("The workload UUID of the protected application"))
        .runs<run_realm_prepare>();

    // The chain ends in the builder itself, which the helper then extends. The handler is
    // therefore bound before the arguments are added, the reverse of prepare.
    declare_release_step(
        choice.add<Activate>("activate")
            .about("Deploy a compatible release with the prepared Kestrin identity")
            .runs<run_realm_activate>());
    declare_release_step(
        choice.add<Retire>("retire")
            .about(
                "Retire the former Keycloak client and group after verifying the Kestrin release")
            .runs<run_realm_retire>());

    choice.add<Retry>("retry")
        .about("Reconcile one environment's realm again after a failed stage")
        .arg(&Retry::environment, required_positional("environment", "ENVIRONMENT")
                                      .help("The environment whose realm to retry"))
        .runs<run_realm_retry>();

    // The company is the positional here, which is why reads_company is turned off. The two UUIDs
    // are named options, so they cannot be swapped by typing them in the wrong order.
    choice.add<Attest>("attest")
        .about(
            "Record which Kestrin company and owning user act for a Hosting company, as the "
            "platform actor")
        .long_about(
            "Record which Kestrin company and owning user act for a Hosting company, as "
            "the platform actor.\n\nPlatform-addressed because the staff actor who may "
            "attest that authority belongs to no company.")
        .reads_company(false)
        .arg(&Attest::hosting_company, required_positional("hosting_company", "COMPANY")
                                           .help("The Hosting company being attested"))
        .arg(&Attest::kestrin_company, option("kestrin_company", "kestrin-company")
                                           .value_name("UUID")
                                           .required()
                                           .help("The Kestrin company that acts for it"))
        .arg(&Attest::owning_user, option("owning_user", "owning-user")
                                       .value_name("UUID")
                                       .required()
                                       .help("The Kestrin platform user who owns its realms"))
        .runs<run_realm_attest>();
}

// The extern declaration in the header gives this const external linkage; a namespace-scope const
// is otherwise private to its source file. The subcommand rule repeats the one in declare_realm,
// so change both together.
const TopLevelCommand kRealmCommand{"realm", "One environment's deployment realm",
                                   SubcommandRule::Required, true, true, declare_realm};

}  // namespace harbrix::cli
