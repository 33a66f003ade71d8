/*
 * Builds the argument tree of `harbrix registry-connections`, which manages the credentials used
 * to pull container images. Add and update share one definition record and one function that
 * declares its options; the other subcommands name a connection and at most a few values. A
 * connection is added, checked against a repository, rotated when its secret changes, then revoked
 * and finally removed. Most values are optional at parse time, so the handlers decide what is
 * missing.
 */
#include "cli/tree/registry_connections.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/registry_connections/registry_connections.hpp"

namespace harbrix::cli {
namespace {

// Shared by the subcommands that act on an existing connection, from show to remove. The UUID is
// shown as the expected value, but it is bound as a plain string.
Arg connection_positional(const char* help) {
    return positional("connection").value_name("CONNECTION_UUID").required().help(help);
}

// Produces an option that is never marked required, which fits the std::optional members it is
// bound to: a value left out stays empty.
Arg text_option(const char* id, const char* long_name, const char* value_name, const char* help) {
    return option(id, long_name).value_name(value_name).help(help);
}

}  // namespace

void define_registry_definition_args(Declare<RegistryDefinitionArgs>& command) {
    using R = RegistryDefinitionArgs;
    // The optional members separate "not given" from a given value, which update depends on. The
    // two flags are plain bools, so false simply means the flag was absent. The provider words
    // appear in the help text alone, with no word list attached, so the parser passes on whatever
    // is typed. Marking an option required here would suit add but break update, where a caller
    // may restate a single value.
    command.arg(&R::name, text_option("name", "name", "NAME", "The connection's own name"))
        .arg(&R::provider,
             text_option("provider", "provider", "PROVIDER",
                         "The registry kind: docker-hub, ghcr, gitlab, quay, acr, ecr, gar or "
                         "custom"))
        .arg(&R::host,
             text_option("host", "host", "HOST", "The registry host images are pulled from"))
        .arg(&R::username,
             text_option("username", "username", "USER", "The account the credential belongs to"))
        .arg(&R::repository_scope,
             text_option("repository_scope", "repository-scope", "SCOPE",
                         "The repositories or namespace that account may read"))
        .arg(&R::credential_stdin, flag("credential_stdin", "credential-stdin")
                                       .help("Read the credential from standard input instead of "
                                             "HARBRIX_REGISTRY_CREDENTIAL. It is never printed"))
        .arg(&R::auth_realm,
             text_option("auth_realm", "auth-realm", "REALM",
                         "The realm the registry's own challenge names, when it is not the host"))
        .arg(&R::auth_service,
             text_option("auth_service", "auth-service", "SERVICE",
                         "The service the registry's own challenge names, when it names one"))
        .arg(&R::confirm_auth_relationship,
             flag("confirm_auth_relationship", "confirm-auth-relationship")
                 .help("Confirm that this account may read this registry host and scope"))
        .arg(&R::expires_at, text_option("expires_at", "expires-at", "ISO8601",
                                         "The ISO 8601 instant the credential stops being valid"));
}

void declare_registry_connections(Command& top) {
    Declare<RegistryConnections> command(top);
    using namespace registry_connections;
    // A subcommand must follow the command name; kRegistryConnectionsCommand states the same rule.
    auto choice = command.subcommands(SubcommandRule::Required);
    choice.add<List>("list")
        .about("The company's registry connections and what each was last proved to read")
        .runs<run_registry_connections_list>();
    choice.add<Show>("show")
        .about("One connection as it stands")
        .arg(&Show::connection, connection_positional("The connection to show"))
        .runs<run_registry_connections_show>();
    // Adds no arguments of its own. Since the shared definition requires nothing, a bare `add`
    // parses and the handler has to check what a new connection needs.
    choice.add<Add>("add")
        .include<RegistryDefinitionArgs>(&Add::definition, define_registry_definition_args,
                                         "RegistryDefinitionArgs")
        .about("Store a new connection. Confirms the account may read the declared scope")
        .runs<run_registry_connections_add>();
    // With `update UUID --username ci`, username holds `ci` and the other optional members stay
    // empty, so those stored values are kept.
    auto update = choice.add<Update>("update");
    // The record embeds the definition, so its own group lists no members.
    update.arg(&Update::connection, connection_positional("The connection to restate"))
        .include<RegistryDefinitionArgs>(&Update::definition, define_registry_definition_args,
                                         "RegistryDefinitionArgs")
        .about("Restate one connection's definition; a flag left out keeps the stored value")
        .runs<run_registry_connections_update>();
    // Repository and reference are optional to the parser, so the handler may receive either one
    // empty. They are separate options, which keeps a tag or digest from having to be split off
    // the repository name.
    choice.add<Check>("check")
        .about(
            "Prove the credential reads one repository and reference, recording the digest it "
            "resolved")
        .arg(&Check::connection, connection_positional("The connection to check"))
        .arg(&Check::repository, text_option("repository", "repository", "REPOSITORY",
                                             "The one repository the check reads"))
        .arg(&Check::reference, text_option("reference", "reference", "REFERENCE",
                                            "The tag or digest the check reads"))
        .runs<run_registry_connections_check>();
    // Declares its own credential and expiry options instead of including the definition, so a
    // rotation cannot also change the host, account or scope. The flag names match those in
    // define_registry_definition_args; rename them in both places.
    choice.add<Rotate>("rotate")
        .about("Replace the secret; the earlier verification is cleared")
        .arg(&Rotate::connection, connection_positional("The connection whose secret to replace"))
        .arg(&Rotate::credential_stdin,
             flag("credential_stdin", "credential-stdin")
                 .help("Read the credential from standard input instead of "
                       "HARBRIX_REGISTRY_CREDENTIAL"))
        .arg(&Rotate::expires_at,
             text_option("expires_at", "expires-at", "ISO8601",
                         "The ISO 8601 instant the new credential stops being valid"))
        .runs<run_registry_connections_rotate>();
    // Comes before remove in a connection's life: this discards the secret but keeps the record.
    choice.add<Revoke>("revoke")
        .about("Retire the connection and discard its stored secret. Nothing is deleted")
        .arg(&Revoke::connection, connection_positional("The connection to retire"))
        .runs<run_registry_connections_revoke>();
    // Meant for a connection that revoke has already retired, so deleting takes two separate
    // commands.
    choice.add<Remove>("remove")
        .about("Delete a connection that is already revoked")
        .arg(&Remove::connection, connection_positional("The connection to delete"))
        .runs<run_registry_connections_remove>();
}

// The command name uses a hyphen while the namespace and functions use an underscore, as C++
// identifiers cannot contain hyphens.
const TopLevelCommand kRegistryConnectionsCommand{"registry-connections", "The container registries a company's images are pulled from",
                                   SubcommandRule::Required, true, true, declare_registry_connections};

}  // namespace harbrix::cli
