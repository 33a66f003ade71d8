/*
 * Declares the commands that create, change, check and drop a company's connections to old hosts.
 * kProviderConnectionsCommand points at declare_provider_connections, which gives each subcommand
 * its record, its arguments and one handler. Add, update and rotate share one definition of where
 * the request comes from, and add and update also share the limit options, so a change to either
 * definition reaches all its users. Connection and check identifiers stay text, while environments
 * are read as UUIDs during parsing.
 */
#include "cli/tree/provider_connections.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/provider_connections/provider_connections.hpp"

namespace harbrix::cli {
namespace {

// The id is fixed, so a subcommand can use this once, bound to a string field. No kind is set, so
// the text is not required to be a UUID here.
Arg connection_positional() {
    return positional("connection").value_name("CONNECTION").required();
}

}  // namespace

// Each option names the other as a conflict, so at most one source is given. Neither is required,
// because a call without a request has a meaning too: on update, for instance, it changes only the
// limits. A field named plain stdin would clash with the C library's macro, hence the underscore.
void define_provider_request_args(Declare<ProviderRequestArgs>& command) {
    command
        .arg(&ProviderRequestArgs::file,
             option("file", "file")
                 .value_name("FILE")
                 .conflicts_with("stdin")
                 .help("Private JSON request file. Values are read only after --confirm"))
        .arg(&ProviderRequestArgs::stdin_,
             flag("stdin", "stdin")
                 .conflicts_with("file")
                 .help("Read the JSON request from stdin, never from an argument"));
}

void declare_provider_connections(Command& top) {
    Declare<ProviderConnections> command(top);
    using namespace provider_connections;
    auto choice = command.subcommands(SubcommandRule::Required);
    // No default is declared for --retention, so leaving it out gives the handler an empty
    // optional rather than the word saved. A new retention word must be added to this list before
    // it can be typed.
    choice.add<List>("list")
        .about("List connections, including draft and revoked records (saved by default)")
        .arg(&List::retention, option("retention", "retention")
                                   .value_name("RETENTION")
                                   .kind(word_list_kind({"saved", "single-use"})))
        .runs<run_provider_connections_list>();
    choice.add<Show>("show")
        .about("Show one connection without its stored credential")
        .arg(&Show::connection, connection_positional())
        .runs<run_provider_connections_show>();

    auto add = choice.add<Add>("add");
    // Both records embed others, so their groups list no members of their own.
    add.include<ProviderAddArgs>(
        &Add::connection,
        [](Declare<ProviderAddArgs>& args) {
            // The includes nest: a --file typed after add ends up in connection.request.file of
            // the Add record. This declaration does not tie --no-input to --file or --stdin, so
            // the handler has to deal with --no-input given alone.
            args.include<ProviderRequestArgs>(&ProviderAddArgs::request,
                                              define_provider_request_args, "ProviderRequestArgs")
                .include<LimitArgs>(&ProviderAddArgs::limits, define_limit_args, "LimitArgs")
                .arg(&ProviderAddArgs::environment,
                     option("environment", "environment")
                         .value_name("ENVIRONMENT")
                         .kind(make_uuid_value_parser())
                         .help("Environment from which the guided setup checks the old host"))
                .arg(&ProviderAddArgs::no_input,
                     flag("no_input", "no-input")
                         .help("Never prompt; supply the complete request through --file or "
                               "--stdin"));
        },
        "");
    add.about(
        "Create from private JSON, or use guided setup in a terminal; --environment "
        "preselects the destination. A database reached through SSH names its SFTP "
        "connection as sshConnectionUuid in the JSON")
        .runs<run_provider_connections_add>();

    auto update = choice.add<Update>("update");
    // Here the two groups are direct members of the record, unlike in add, so they keep their
    // group names. Both the request and the limits reach the handler, which picks between
    // replacing the definition and changing limits.
    update.arg(&Update::connection, connection_positional())
        .include<ProviderRequestArgs>(&Update::request, define_provider_request_args,
                                      "ProviderRequestArgs")
        .include<LimitArgs>(&Update::limits, define_limit_args, "LimitArgs")
        .about(
            "Replace a definition from JSON (an omitted credential keeps the stored login), "
            "or change only the limits given")
        .runs<run_provider_connections_update>();

    // The environment is required, so its field is a plain Uuid and not an optional as in add. The
    // timeout default of 1800 seconds, half an hour, is written both here and as the field's
    // initial value; change the two together. No bounds are passed for it, so limits on the wait
    // are not set here.
    choice.add<Check>("check")
        .arg(&Check::connection, connection_positional())
        .arg(&Check::environment, option("environment", "environment")
                                      .value_name("ENVIRONMENT")
                                      .kind(make_uuid_value_parser())
                                      .required())
        .arg(&Check::site_folder, option("site_folder", "site-folder")
                                      .value_name("SITE_FOLDER")
                                      .help("Also find the site's database in this folder's "
                                            "wp-config.php, .env or config.php"))
        .arg(&Check::wait,
             flag("wait", "wait")
                 .help("Follow the check until it finishes and print each stage as pass or FAIL"))
        .arg(&Check::timeout, option("timeout", "timeout")
                                  .value_name("SECONDS")
                                  .kind(unsigned_integer_kind(std::nullopt, std::nullopt))
                                  .default_value("1800")
                                  .requires_arg("wait")
                                  .help("How long --wait follows the check, in seconds"))
        .about(
            "Run a bounded provider check from an authorized company environment; it needs "
            "--confirm. A failed check exits 1")
        .runs<run_provider_connections_check>();
    // Takes the identifier of a check, not that of the connection it ran against.
    choice.add<CheckShow>("check-show")
        .about("Read one check's stages, safe listing and completion state")
        .arg(&CheckShow::check, positional("check").value_name("CHECK").required())
        .runs<run_provider_connections_check_show>();

    auto rotate = choice.add<Rotate>("rotate");
    // The limit options are not included, so a rotation cannot change limits; that goes through
    // update.
    rotate.arg(&Rotate::connection, connection_positional())
        .include<ProviderRequestArgs>(&Rotate::request, define_provider_request_args,
                                      "ProviderRequestArgs")
        .about(
            "Rotate the login using JSON {credential: ...}; omit input to rotate a generated "
            "key pair")
        .runs<run_provider_connections_rotate>();
    choice.add<Revoke>("revoke")
        .about("Revoke the stored login while keeping the connection's history")
        .arg(&Revoke::connection, connection_positional())
        .runs<run_provider_connections_revoke>();
    choice.add<Remove>("remove")
        .about("Delete the provider connection through its supported lifecycle")
        .arg(&Remove::connection, connection_positional())
        .runs<run_provider_connections_remove>();
}

// The Required rule repeats the one passed to subcommands() above, and the two must agree. It also
// explains why the top command names no handler.
const TopLevelCommand kProviderConnectionsCommand{"provider-connections", "Manage the company's old-host provider connections and their checks",
                                   SubcommandRule::Required, true, true, declare_provider_connections};

}  // namespace harbrix::cli
