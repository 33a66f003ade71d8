// The registry-connection writes. Each runs its own checks and reads its credential before the
// description and the gate, so a dry run needs them too; then one request (two for `update`,
// which reads the stored connection and sends the whole definition back).

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/registry_connections.hpp"
#include "api/render_error.hpp"
#include "cli/tree/registry_connections.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/connection_output.hpp"
#include "core/optional_text.hpp"
#include "commands/registry_connections/registry_connections.hpp"
#include "commands/registry_connections/registry_read.hpp"
#include "commands/registry_connections/registry_inputs.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace registry_connections_writes {
namespace {

using RegistryConnection = api::HostingRegistryConnectionData;

// Each command first opens the company client, then turns its arguments into checked values, and
// ends by handing a description and a send lambda to the gate. The lambda makes the API call and
// turns an API error into a failure that names the connection. Four commands answer with the
// connection and share one wrapper around the gate; removal has no connection to show and calls
// the gate itself. The lambdas capture the client, the arguments and the request body by
// reference, so they are valid only while the command that made them is still running.
FailureMessage connection_subject(std::string_view connection) {
    return failure_format("registry connection {}", connection);
}

// Absent text leaves the result as it was default-constructed. Present text counts as a value even
// when it is empty, so callers trim first and let blank become absent.
json::Nullable<std::string> nullable(std::optional<std::string> text) {
    json::Nullable<std::string> value;
    if (text) value = std::move(*text);
    return value;
}

json::Nullable<json::DateTime> nullable(std::optional<json::DateTime> instant) {
    json::Nullable<json::DateTime> value;
    if (instant) value = *instant;
    return value;
}

// The writes that answer with the connection print its block under the description.
template <typename Send>
Status run_registry_connection_write(platform::Context& context, const GlobalOptions& globals, Text description,
                            Send&& send) {
    // One outcome has two renderings: the record's JSON value and the block from
    // render_registry_connection, with output_mode choosing by globals.json. A send passed here
    // must therefore answer with a RegistryConnection.
    return run_gated_write(context, globals, std::move(description), std::forward<Send>(send),
                           [&](const WriteOutcome<RegistryConnection>& outcome) {
                               return print_write_outcome(context, output_mode(globals.json), outcome,
                                                          [](const RegistryConnection& connection) {
                                                              return json::to_json_value(connection);
                                                          },
                                                          render_registry_connection);
                           });
}

// A flag's trimmed text when it is given and not blank, else the stored value.
std::string restated(const std::optional<std::string>& flag, const std::string& stored) {
    // With "old" stored, a flag of " new " gives "new", while a flag of "  " gives "old". A blank
    // flag therefore cannot clear a field that goes through here.
    return trim_optional_owned_text(flag).value_or(stored);
}

// What an update restates. The words that always stand are listed whatever the flags say; the
// others count a flag as given even when its value is blank.
std::string restated_items(const cli::RegistryDefinitionArgs& definition, bool credential) {
    // The order here is the order in the description: with only --provider and a credential given,
    // the result is "name, provider, host, username, repository scope, credential".
    std::vector<std::string_view> words{"name"};
    if (definition.provider) words.push_back("provider");
    words.insert(words.end(), {"host", "username", "repository scope"});
    if (definition.auth_realm) words.push_back("auth realm");
    if (definition.auth_service) words.push_back("auth service");
    if (definition.expires_at) words.push_back("expiry");
    if (credential) words.push_back("credential");
    return join_texts(words, ", ");
}

// An update reads a credential only when one is offered: a blank variable keeps the stored one.
bool update_offers_credential(const platform::Context& context, bool credential_stdin) {
    // The flag settles it before the variable is looked at. When both are present,
    // read_registry_credential is still called and applies its own rule of one source only.
    if (credential_stdin) return true;
    // The text is read here just to test it and then dropped; the value that is sent comes from
    // the later read_registry_credential call.
    return !utf8::trim_white_space(read_registry_credential_variable(context)).empty();
}

}  // namespace
}  // namespace registry_connections_writes

Status run_registry_connections_add(platform::Context& context, const GlobalOptions& globals,
                                    const cli::registry_connections::Add& args) {
    using namespace registry_connections_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const cli::RegistryDefinitionArgs& definition = args.definition;
    api::StoreHostingRegistryConnectionRequest body;
    // The first check to fail ends the command, so the order from here down decides which problem
    // the user hears about when there are several.
    HARBRIX_TRY(body.name, require_option_value(definition.name, "--name"));
    // Two steps keep two failures apart: a missing or blank option is reported as required, while
    // an unknown word gets the list of accepted ones.
    HARBRIX_TRY(std::string provider, require_option_value(definition.provider, "--provider"));
    HARBRIX_TRY(body.provider, parse_registry_provider_option(provider));
    HARBRIX_TRY(body.host, require_option_value(definition.host, "--host"));
    HARBRIX_TRY(body.username, require_option_value(definition.username, "--username"));
    HARBRIX_TRY(body.repositoryScope, require_option_value(definition.repository_scope, "--repository-scope"));
    // This comes after the required options, so standard input is not read for a command that
    // already lacks one of them.
    HARBRIX_TRY(body.credential, read_registry_credential(context, definition.credential_stdin));
    HARBRIX_CHECK(require_auth_relationship_confirmation(definition.confirm_auth_relationship, "add"));
    // A blank --auth-realm or --auth-service is treated like an absent one here, since there is no
    // stored value to fall back on.
    body.authRealm = nullable(trim_optional_owned_text(definition.auth_realm));
    body.authService = nullable(trim_optional_owned_text(definition.auth_service));
    HARBRIX_TRY(std::optional<json::DateTime> expires_at, parse_expires_at_option(definition.expires_at));
    body.expiresAt = nullable(expires_at);
    // The literal is sound only because the confirmation check above has already returned on an
    // unset flag.
    body.confirmAuthRelationship = true;
    // The description shows the trimmed and parsed values from the body, which are the ones that
    // will be sent, and leaves the credential out.
    return run_registry_connection_write(
        context, globals,
        text::format("Store registry connection \"{}\" for {} at {}, reading {}.", body.name,
                     registry_provider_word(body.provider), body.host, body.repositoryScope),
        [&]() -> Result<RegistryConnection> {
            auto stored = client::call<operations::HostingRegistryConnectionsStore>(open.client, {open.company}, {},
                                                                                    &body);
            // The failure names the connection by its requested name, as the user has given no
            // identifier for it; the other writes use the connection argument.
            if (!stored) return render_api_error(stored.error(), connection_subject(body.name));
            return std::move(*stored);
        });
}

Status run_registry_connections_update(platform::Context& context, const GlobalOptions& globals,
                                       const cli::registry_connections::Update& args) {
    using namespace registry_connections_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const cli::RegistryDefinitionArgs& definition = args.definition;
    // Left empty when there is no --provider; the send below then fills it from the stored
    // connection.
    std::optional<api::RegistryProvider> provider;
    if (definition.provider) {
        HARBRIX_TRY(provider, parse_registry_provider_option(*definition.provider));
    }
    // An empty value here can mean no flag or a blank one, so the choice further down tests
    // definition.expires_at and not this variable.
    std::optional<json::DateTime> expires_at;
    if (definition.expires_at) {
        HARBRIX_TRY(expires_at, parse_expires_at_option(definition.expires_at));
    }
    std::optional<std::string> credential;
    // Skipping the read when nothing is offered lets an update go through without a credential;
    // reading regardless would apply the rules of add and rotate to it.
    if (update_offers_credential(context, definition.credential_stdin)) {
        HARBRIX_TRY(credential, read_registry_credential(context, definition.credential_stdin));
    }
    HARBRIX_CHECK(require_auth_relationship_confirmation(definition.confirm_auth_relationship, "update"));
    // The description is built before the stored connection is read, so it can list which fields
    // are restated but not their old values.
    return run_registry_connection_write(
        context, globals,
        text::format("Restate registry connection {} in {}: {}.", args.connection, open.company,
                     restated_items(definition, credential.has_value())),
        [&]() -> Result<RegistryConnection> {
            // Reading inside the send puts the fetch behind the gate, just ahead of the update
            // that depends on it. A failed read returns here and no update is sent.
            HARBRIX_TRY(RegistryConnection stored, read_registry_connection(open.client, open.company, args.connection));
            // The stored values are read back through the same checks as the flags, so a
            // definition this client could not have sent is not echoed back.
            HARBRIX_TRY(std::optional<json::DateTime> stored_expiry, parse_expires_at_option(stored.expiresAt));
            // The stored provider is text, so it goes through the same parser as the flag; a word
            // the parser does not know ends the update before anything is sent.
            if (!provider) {
                HARBRIX_TRY(provider, parse_registry_provider_option(stored.provider));
            }
            api::UpdateHostingRegistryConnectionRequest body;
            // There are three cases: no flag keeps the stored realm, a flag with text replaces it,
            // and a blank flag sends no value in place of the stored one. This differs from
            // restated, where blank means keep. The service below follows the same rule.
            body.authRealm = nullable(definition.auth_realm ? trim_optional_owned_text(definition.auth_realm)
                                                            : stored.authRealm);
            body.authService = nullable(definition.auth_service ? trim_optional_owned_text(definition.auth_service)
                                                                : stored.authService);
            body.confirmAuthRelationship = true;
            body.credential = credential;
            // A blank --expires-at counts as given and parsed to nothing, so it drops the stored
            // expiry; leaving the flag out carries the stored instant over.
            body.expiresAt = nullable(definition.expires_at ? expires_at : stored_expiry);
            body.host = restated(definition.host, stored.host);
            body.name = restated(definition.name, stored.name);
            // The optional is set by now: either the flag was parsed before the gate or the stored
            // word was parsed above, and a failure of either has already returned.
            body.provider = *provider;
            body.repositoryScope = restated(definition.repository_scope, stored.repositoryScope);
            body.username = restated(definition.username, stored.username);
            auto updated = client::call<operations::HostingRegistryConnectionsUpdate>(
                open.client, {open.company, args.connection}, {}, &body);
            if (!updated) return render_api_error(updated.error(), connection_subject(args.connection));
            return std::move(*updated);
        });
}

Status run_registry_connections_rotate(platform::Context& context, const GlobalOptions& globals,
                                       const cli::registry_connections::Rotate& args) {
    using namespace registry_connections_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    api::RotateHostingRegistryConnectionRequest body;
    // Rotation is about the new secret, so the read is unconditional, without the test for an
    // offered credential that update makes.
    HARBRIX_TRY(body.credential, read_registry_credential(context, args.credential_stdin));
    HARBRIX_TRY(std::optional<json::DateTime> expires_at, parse_expires_at_option(args.expires_at));
    // The stored connection is not read here, so an absent or blank --expires-at sends no instant
    // and the earlier expiry is not carried over.
    body.expiresAt = nullable(expires_at);
    return run_registry_connection_write(
        context, globals,
        text::format("Replace registry connection {}'s secret. The earlier verification is cleared, so the next "
                     "check is the first against the new material.",
                     args.connection),
        [&]() -> Result<RegistryConnection> {
            auto rotated = client::call<operations::HostingRegistryConnectionsRotate>(
                open.client, {open.company, args.connection}, {}, &body);
            if (!rotated) return render_api_error(rotated.error(), connection_subject(args.connection));
            return std::move(*rotated);
        });
}

Status run_registry_connections_revoke(platform::Context& context, const GlobalOptions& globals,
                                       const cli::registry_connections::Revoke& args) {
    using namespace registry_connections_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_registry_connection_write(
        context, globals,
        text::format("Retire registry connection {} and discard its stored secret. Nothing is deleted; remove does "
                     "that.",
                     args.connection),
        [&]() -> Result<RegistryConnection> {
            // There is no request body to build; the company and the connection in the path are
            // all this call sends.
            auto revoked =
                client::call<operations::HostingRegistryConnectionsRevoke>(open.client, {open.company, args.connection});
            if (!revoked) return render_api_error(revoked.error(), connection_subject(args.connection));
            return std::move(*revoked);
        });
}

Status run_registry_connections_remove(platform::Context& context, const GlobalOptions& globals,
                                       const cli::registry_connections::Remove& args) {
    using namespace registry_connections_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The shared wrapper expects a connection in the answer, and a deletion has none, so the gate
    // and the printing are wired up here with NoContent.
    return run_gated_write(
        context, globals,
        text::format("Delete registry connection {}. Deleting is not a way to revoke one.", args.connection),
        [&]() -> Result<client::NoContent> {
            auto removed =
                client::call<operations::HostingRegistryConnectionsDestroy>(open.client, {open.company, args.connection});
            if (!removed) return render_api_error(removed.error(), connection_subject(args.connection));
            // The gate still needs a success value, so an empty NoContent stands for the finished
            // deletion.
            return client::NoContent{};
        },
        [&](const WriteOutcome<client::NoContent>& outcome) {
            // With no record to show, a completed removal has null as its JSON value and a fixed
            // line as its text.
            return print_write_outcome(
                context, output_mode(globals.json), outcome, [](const client::NoContent&) { return Json(nullptr); },
                [](const client::NoContent&) { return Text("  deleted"); });
        });
}

}  // namespace harbrix
