// The secret-connection writes. Each is one described request through the gate; `add` and
// `rotate` read the identity's secret first (and `add` its CA certificate), so a dry run or an
// unconfirmed run fails on a missing or bad secret before anything is described. The secrets go
// only into the request body.

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/secret_connections.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/secret_input.hpp"
#include "cli/tree/secret_connection.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/connection_output.hpp"
#include "commands/secret_connection/secret_connection.hpp"
#include "commands/secret_connection/write_outcome.hpp"
#include "json/write_record.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace secret_connection_writes {
namespace {

using SecretConnection = api::HostingExternalSecretConnectionData;

// Limit passed to the CA certificate read in `add`. The client secret is read through a different
// helper and is not given this limit.
constexpr std::uint64_t kCaCertificateMaximum = 65536;

// Shared by the writes that act on an existing connection, so their failures name it alike. `add`
// has no connection to name yet and uses the environment instead.
FailureMessage connection_subject(const std::string& connection) {
    return failure_format("secret connection {}", connection);
}

// The writes that answer with the connection: one request, printed with the connection's block.
template <typename Send>
Status run_secret_connection_write(platform::Context& context, const GlobalOptions& globals, Text description,
                            Send&& send) {
    // `send` has to give a Result holding a SecretConnection, since the print callback accepts an
    // outcome of that type alone. Revoke and remove answer with something else and therefore call
    // the gate themselves.
    return run_gated_write(context, globals, std::move(description), std::forward<Send>(send),
                           [&](const WriteOutcome<SecretConnection>& outcome) {
                               return print_secret_connection_write_outcome(context, output_mode(globals.json),
                                                                            outcome);
                           });
}

// The answer wraps the connection, so its usual block comes first and the line about the
// revocation follows. With `loadedValuesRetained` true that line reads `  revoked; loaded values
// retained: yes`.
Text render_revocation(const api::HostingExternalSecretRevocationData& revocation) {
    return text::format("{}\n  revoked; loaded values retained: {}", render_secret_connection(revocation.connection),
                        revocation.loadedValuesRetained ? "yes" : "no");
}

}  // namespace
}  // namespace secret_connection_writes

Status run_secret_connection_add(platform::Context& context, const GlobalOptions& globals,
                                 const cli::secret_connection::Add& args) {
    using namespace secret_connection_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Read ahead of the certificate, so when the secret can't be read the command ends without
    // touching the CA file.
    HARBRIX_TRY(std::string client_secret, cli::read_client_secret(context, args.identity));
    // Stays as constructed when no CA file is named, and goes into the body in that state; the
    // field is not left out here.
    json::Nullable<std::string> ca_certificate;
    if (args.target.ca_file) {
        HARBRIX_TRY(std::string certificate, cli::read_secret_input(context, "CA certificate", args.target.ca_file,
                                                                    false, kCaCertificateMaximum));
        ca_certificate = std::move(certificate);
    }
    // The values are positional: certificate, client ID, client secret, endpoint, remote
    // environment, project, provider. Check the order against the request type when changing it,
    // as swapped strings can still compile. The certificate and the secret are moved in, so their
    // locals must not be read after this. The body is a local that the send callback uses by
    // reference, so it has to be built before the gate runs and stay in scope until it returns.
    const api::StoreHostingExternalSecretRequest body{std::move(ca_certificate), args.identity.client_id,
                                                      std::move(client_secret),  args.target.endpoint,
                                                      args.target.remote_environment, args.target.project_id,
                                                      args.target.provider};
    // The description names the provider and the endpoint and nothing of the identity, because it
    // is text meant to be shown.
    return run_secret_connection_write(
        context, globals,
        text::format("Connect {} at {} to this environment.", args.target.provider, args.target.endpoint),
        [&]() -> Result<SecretConnection> {
            auto added = client::call<operations::HostingExternalSecretStore>(open.client,
                                                                              {open.company, args.environment}, {}, &body);
            if (!added) {
                // Names the environment, as a failed `add` leaves no connection uuid to report.
                return render_api_error(added.error(), failure_format("the connection on environment {}", args.environment));
            }
            return std::move(*added);
        });
}

Status run_secret_connection_link(platform::Context& context, const GlobalOptions& globals,
                                  const cli::secret_connection::Link& args) {
    using namespace secret_connection_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The body takes name, key, path, while the description below puts the path before the key.
    // Path `/prod`, key `DB_URL` and name `db` are described as `Map /prod/DB_URL onto the
    // declared secret "db".`
    const api::LinkHostingExternalSecretRequest body{args.link.name, args.link.remote_key, args.link.remote_path};
    return run_secret_connection_write(
        context, globals,
        text::format("Map {}/{} onto the declared secret \"{}\". It resolves once refreshed.", args.link.remote_path,
                     args.link.remote_key, args.link.name),
        [&]() -> Result<SecretConnection> {
            // The path values pick the connection; the mapping itself travels in the body.
            auto linked = client::call<operations::HostingExternalSecretLink>(
                open.client, {open.company, args.environment, args.connection}, {}, &body);
            if (!linked) return render_api_error(linked.error(), connection_subject(args.connection));
            return std::move(*linked);
        });
}

Status run_secret_connection_unlink(platform::Context& context, const GlobalOptions& globals,
                                    const cli::secret_connection::Unlink& args) {
    using namespace secret_connection_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The command holds the reference and looks nothing up, so the description can't say which
    // name will stop being supplied.
    return run_secret_connection_write(
        context, globals,
        text::format("Stop supplying the name mapped by reference {}.", args.reference),
        [&]() -> Result<SecretConnection> {
            // The reference is the fourth path value, after the connection it belongs to, and
            // there is no body.
            auto unlinked = client::call<operations::HostingExternalSecretUnlink>(
                open.client, {open.company, args.environment, args.connection, args.reference});
            // The failure names the connection, not the reference, even if the reference was the
            // cause.
            if (!unlinked) return render_api_error(unlinked.error(), connection_subject(args.connection));
            return std::move(*unlinked);
        });
}

Status run_secret_connection_sync(platform::Context& context, const GlobalOptions& globals,
                                  const cli::secret_connection::Sync& args) {
    using namespace secret_connection_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Covers the whole connection: no single mapping can be picked, and the path values end with
    // the connection.
    return run_secret_connection_write(context, globals, "Refresh every mapping now.", [&]() -> Result<SecretConnection> {
        auto synced = client::call<operations::HostingExternalSecretSync>(open.client,
                                                                          {open.company, args.environment, args.connection});
        if (!synced) return render_api_error(synced.error(), connection_subject(args.connection));
        return std::move(*synced);
    });
}

Status run_secret_connection_rotate(platform::Context& context, const GlobalOptions& globals,
                                    const cli::secret_connection::Rotate& args) {
    using namespace secret_connection_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Comes before the gate, as in `add`, because the request body is built from it and the send
    // callback only points at that body.
    HARBRIX_TRY(std::string client_secret, cli::read_client_secret(context, args.identity));
    // Client ID first, then the secret. Both come from the same identity options, and the secret
    // is moved, so `client_secret` is spent from here on.
    const api::RotateHostingExternalSecretRequest body{args.identity.client_id, std::move(client_secret)};
    return run_secret_connection_write(
        context, globals,
        "Replace this connection's machine identity. The superseded identity is removed from the store.",
        [&]() -> Result<SecretConnection> {
            // The connection keeps its place in the path and only the identity is in the body, so
            // this updates an existing connection where `add` stores a new one.
            auto rotated = client::call<operations::HostingExternalSecretRotate>(
                open.client, {open.company, args.environment, args.connection}, {}, &body);
            if (!rotated) return render_api_error(rotated.error(), connection_subject(args.connection));
            return std::move(*rotated);
        });
}

Status run_secret_connection_revoke(platform::Context& context, const GlobalOptions& globals,
                                    const cli::secret_connection::Revoke& args) {
    using namespace secret_connection_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Goes to the gate directly because the answer is a revocation record, with the connection
    // inside it, and the helper above accepts a bare connection only.
    return run_gated_write(
        context, globals, "Stop serving new values. Values already loaded are retained.",
        [&]() -> Result<api::HostingExternalSecretRevocationData> {
            auto revoked = client::call<operations::HostingExternalSecretRevoke>(
                open.client, {open.company, args.environment, args.connection});
            if (!revoked) return render_api_error(revoked.error(), connection_subject(args.connection));
            return std::move(*revoked);
        },
        [&](const WriteOutcome<api::HostingExternalSecretRevocationData>& outcome) {
            // JSON gets the whole revocation record, including the retained flag; the text form
            // goes through `render_revocation`.
            return print_write_outcome(context, output_mode(globals.json), outcome,
                                       json::to_json_value<api::HostingExternalSecretRevocationData>, render_revocation);
        });
}

Status run_secret_connection_remove(platform::Context& context, const GlobalOptions& globals,
                                    const cli::secret_connection::Remove& args) {
    using namespace secret_connection_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, "Delete this connection, its mappings and our copy of its identity.",
        [&]() -> Result<client::NoContent> {
            auto removed = client::call<operations::HostingExternalSecretDestroy>(
                open.client, {open.company, args.environment, args.connection});
            if (!removed) return render_api_error(removed.error(), connection_subject(args.connection));
            // The deletion answers with no content, but the gate still needs a value to mark
            // success, so an empty one is made here.
            return client::NoContent{};
        },
        [&](const WriteOutcome<client::NoContent>& outcome) {
            // With nothing to show, a sent removal has `null` as its JSON result and `  done` as
            // its text. Both converters ignore their argument, which exists to fit the shared
            // printer.
            return print_write_outcome(
                context, output_mode(globals.json), outcome, [](const client::NoContent&) { return Json(nullptr); },
                [](const client::NoContent&) { return Text("  done"); });
        });
}

}  // namespace harbrix
