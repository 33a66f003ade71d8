/*
 * Declares the `secret-connection` subcommands, from listing and checking connections to replacing
 * an identity or deleting a connection, and binds each to its handler. Small helpers build the
 * arguments that recur, and a template covers the subcommands that take just an environment and a
 * connection. Flag groups embedded in a record have their own define functions, which the
 * subcommands pull in through include(). All of this only describes what may be typed; the
 * handlers do the work after parsing.
 */
#include "cli/tree/secret_connection.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/secret_connection/secret_connection.hpp"

namespace harbrix::cli {
namespace {

// Shared by the subcommands that also name an existing connection; `list` and `add` word their
// environment help themselves.
constexpr const char* kBelongsTo = "The environment the connection belongs to";

Arg environment_positional(const char* help) {
    return positional("environment").value_name("ENVIRONMENT").required().help(help);
}

// Added after the environment in each subcommand that takes both, so the line reads `show
// <ENVIRONMENT> <CONNECTION>`.
Arg connection_positional(const char* help) {
    return positional("connection").value_name("CONNECTION").required().help(help);
}

// Makes a mandatory option whose value is plain text. No kind is attached, so presence is all that
// is asked for here and a malformed value goes on to the handler. The id must be the underscored
// form and long_name the dashed one, as in `project_id` and `project-id`.
Arg required_text(std::string_view id, std::string_view long_name, std::string_view value_name,
                  std::string_view help) {
    return option(id, long_name).value_name(value_name).required().help(help);
}

// Everything is mandatory except the CA file, which only a customer-hosted instance needs. The
// help's mention of supported providers and HTTPS is not enforced by these declarations.
void define_connection_target_flags(Declare<ConnectionTargetFlags>& command) {
    using F = ConnectionTargetFlags;
    command
        .arg(&F::provider, required_text("provider", "provider", "KIND",
                                         "The secret manager kind. Infisical is supported"))
        .arg(&F::endpoint, required_text("endpoint", "endpoint", "URL",
                                         "The provider's API base address. HTTPS only"))
        .arg(&F::project_id, required_text("project_id", "project-id", "ID",
                                           "The provider project the values live in"))
        .arg(&F::remote_environment,
             required_text("remote_environment", "remote-environment", "SLUG",
                           "The provider's own environment slug, such as production"))
        .arg(&F::ca_file, option("ca_file", "ca-file")
                              .value_name("PATH")
                              .help("A public CA certificate for a customer-hosted instance, "
                                    "read from a private file"));
}

// The name is on our side, the path and key on the provider's. With `--name DB_PASSWORD
// --remote-path /shop --remote-key password`, the key `password` in folder `/shop` supplies the
// declared secret DB_PASSWORD.
void define_link_flags(Declare<LinkFlags>& command) {
    command
        .arg(&LinkFlags::name, required_text("name", "name", "NAME",
                                             "The declared secret name a mapped key supplies"))
        .arg(&LinkFlags::remote_path, required_text("remote_path", "remote-path", "PATH",
                                                    "The folder inside the provider holding the "
                                                    "key"))
        .arg(&LinkFlags::remote_key, required_text("remote_key", "remote-key", "KEY",
                                                   "The key's own name inside that folder"));
}

// The reads and writes that name one connection and nothing more.
template <typename R, Status (*Handler)(platform::Context&, const GlobalOptions&, const R&)>
void add_connection_command(Group& choice, std::string_view name,
                            const char* about, const char* connection_help) {
    // R must have `environment` and `connection` members. Handler's type is spelled with the same
    // R, so pairing a record with another record's handler fails to compile. The word `template`
    // before runs is required because the chain's type depends on R; without it the compiler would
    // read `<` as less-than.
    choice.add<R>(name)
        .about(about)
        .arg(&R::environment, environment_positional(kBelongsTo))
        .arg(&R::connection, connection_positional(connection_help))
        .template runs<Handler>();
}

}  // namespace

void define_client_identity_flags(Declare<ClientIdentityFlags>& command) {
    using F = ClientIdentityFlags;
    // Only the client id is mandatory. The secret has no option that takes its value, just a file
    // path or a switch to standard input. Neither source is marked required and they are not
    // declared as exclusive, so the parser lets through a line with both or with none.
    command
        .arg(&F::client_id,
             required_text("client_id", "client-id", "ID", "The machine identity's client id"))
        .arg(&F::client_secret_file,
             option("client_secret_file", "client-secret-file")
                 .value_name("PATH")
                 .help("The private file holding the machine identity's client secret"))
        .arg(&F::client_secret_stdin,
             flag("client_secret_stdin", "client-secret-stdin")
                 .help("Read the client secret from standard input instead of a file"));
}

// The using-directive stays inside the function because short record names such as List, Show and
// Revoke recur in the namespaces of other commands.
void declare_secret_connection(Command& top) {
    Declare<SecretConnection> command(top);
    using namespace secret_connection;
    auto choice = command.subcommands(SubcommandRule::Required);

    choice.add<List>("list")
        .about("The environment's connections and the providers it may use")
        .arg(&List::environment, environment_positional("The environment whose connections to list"))
        .runs<run_secret_connection_list>();
    add_connection_command<Show, run_secret_connection_show>(choice, "show", "One connection as it stands",
                                 "The connection to report");
    add_connection_command<Preview, run_secret_connection_preview>(choice, "preview",
                                    "Which mapped names a refresh would reach, and from where",
                                    "The connection to preview");
    add_connection_command<Test, run_secret_connection_test>(choice, "test",
                                 "Prove the identity can reach the folder and read its keys",
                                 "The connection to check");
    // The one subcommand besides `list` without a connection argument, since the connection does
    // not exist until this has run.
    choice.add<Add>("add")
        .about("Connect a secret manager, with the identity read from a private file or stdin")
        .arg(&Add::environment, environment_positional("The environment the connection is made on"))
        .include(&Add::target, define_connection_target_flags, "ConnectionTargetFlags")
        .include(&Add::identity, define_client_identity_flags, "ClientIdentityFlags")
        .runs<run_secret_connection_add>();
    choice.add<Link>("link")
        .about("Map a remote key onto a declared secret name")
        .arg(&Link::environment, environment_positional(kBelongsTo))
        .arg(&Link::connection, connection_positional("The connection the mapping is added to"))
        .include(&Link::link, define_link_flags, "LinkFlags")
        .runs<run_secret_connection_link>();
    // A mapping is removed by its reference, not by the name, path and key that `link` took to
    // create it.
    choice.add<Unlink>("unlink")
        .about("Stop supplying one mapped name")
        .arg(&Unlink::environment, environment_positional(kBelongsTo))
        .arg(&Unlink::connection, connection_positional("The connection the mapping belongs to"))
        .arg(&Unlink::reference, positional("reference")
                                     .value_name("REFERENCE")
                                     .required()
                                     .help("The mapping to remove"))
        .runs<run_secret_connection_unlink>();
    add_connection_command<Sync, run_secret_connection_sync>(choice, "sync", "Refresh every mapping now",
                                 "The connection to refresh");
    // Takes only a new identity, so the provider, endpoint and project cannot be changed through
    // this subcommand.
    choice.add<Rotate>("rotate")
        .about("Replace the machine identity, keeping the connection and its mappings")
        .arg(&Rotate::environment, environment_positional(kBelongsTo))
        .arg(&Rotate::connection,
             connection_positional("The connection whose identity is replaced"))
        .include(&Rotate::identity, define_client_identity_flags, "ClientIdentityFlags")
        .runs<run_secret_connection_rotate>();
    // Revoke and remove take identical arguments and differ in their handlers: the first ends the
    // supply of new values, the second also deletes the connection with its mappings.
    add_connection_command<Revoke, run_secret_connection_revoke>(choice, "revoke",
                                   "Stop serving new values. Values already loaded are retained",
                                   "The connection to revoke");
    add_connection_command<Remove, run_secret_connection_remove>(choice, "remove",
                                   "Delete the connection, its mappings and our copy of the "
                                   "identity",
                                   "The connection to delete");
}

// The Required rule is repeated from declare_secret_connection because the root applies this copy
// even when that function is skipped; keep the two alike.
const TopLevelCommand kSecretConnectionCommand{"secret-connection", "An environment's connections to a customer's own secret manager",
                                   SubcommandRule::Required, true, true, declare_secret_connection};

}  // namespace harbrix::cli
