/*
 * Declares the subcommands of `harbrix domain` and the table entry that reaches them. Each leaf
 * ties an argument struct from the header to the handler that runs it, and the struct's fields are
 * filled from what the user typed. `list` and `reserve` take no uuid, since neither starts from
 * one held name; the other leaves share one required positional.
 */
#include "cli/tree/domain.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/domain/domain.hpp"

namespace harbrix::cli {
namespace {

// Keeps the id and the UUID placeholder alike across leaves, so only the help text varies.
Arg domain_uuid(const char* help) {
    return positional("uuid").value_name("UUID").required().help(help);
}

}  // namespace

void declare_domain(Command& top) {
    Declare<Domain> command(top);
    using namespace domain;
    auto choice = command.subcommands(SubcommandRule::Required);

    choice.add<List>("list").about("Every name the company holds, with its readiness").runs<run_domain_list>();
    choice.add<Show>("show")
        .about("One name in detail, including its proof and what this account may do with it")
        .arg(&Show::uuid, domain_uuid("The domain to show"))
        .runs<run_domain_show>();
    choice.add<Challenge>("challenge")
        .about("Re-issue the ownership proof, so a fresh record can be published")
        .arg(&Challenge::uuid, domain_uuid("The domain whose proof to re-issue"))
        .runs<run_domain_challenge>();
    choice.add<Release>("release")
        .about("Give the name back, dropping what the platform publishes for it")
        .arg(&Release::uuid, domain_uuid("The domain to release"))
        .runs<run_domain_release>();
    choice.add<Reserve>("reserve")
        .about("Reserve a name and state the ownership record to publish")
        .arg(&Reserve::hostname, option("hostname", "hostname")
                                     .value_name("HOSTNAME")
                                     .required()
                                     .help("The name to reserve, lower-cased before it is sent"))
        .runs<run_domain_reserve>();
    choice.add<Verify>("verify")
        .about("Ask the platform to check the ownership proof now")
        .arg(&Verify::uuid, domain_uuid("The domain whose proof to check"))
        .runs<run_domain_verify>();
}

// The extern declaration in the header gives this const external linkage; defined without it, the
// name would be local to this source file.
const TopLevelCommand kDomainCommand{"domain", "The domain names a company holds",
                                   SubcommandRule::Required, true, true, declare_domain};

}  // namespace harbrix::cli
