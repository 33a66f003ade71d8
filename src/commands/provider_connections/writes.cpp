// The provider-connections writes. Each is one described change through the write gate; the
// private request document is read only once the gate says send, so a dry run never opens it.
// A document that does not parse is refused with one fixed sentence: the parser's explanation
// could quote the password it holds.

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/connections.hpp"
#include "api/operations/provider_connections.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/provider_connections.hpp"
#include "commands/common/company_client.hpp"
#include "commands/provider_connections/check.hpp"
#include "commands/provider_connections/limits.hpp"
#include "commands/provider_connections/output.hpp"
#include "commands/provider_connections/provider_connections.hpp"
#include "commands/provider_connections/request.hpp"
#include "core/failure.hpp"
#include "core/strings.hpp"
#include "json/write_record.hpp"
#include "output/json.hpp"
#include "write/gated_write.hpp"
#include "write/outcome.hpp"

namespace harbrix {
namespace provider_connections_writes {
namespace {

using Connection = api::HostingProviderConnectionData;
using Check = api::HostingProviderCheckData;

// `update`, `rotate` and `revoke` show the connection as pretty JSON under the description.
Status print_provider_connection_write_outcome(platform::Context& context, OutputMode mode,
                                               const WriteOutcome<Connection>& outcome) {
    return print_write_outcome(
        context, mode, outcome, json::to_json_value<api::HostingProviderConnectionData>,
        [](const Connection& connection) {
            // If the JSON cannot be rendered the block stays empty, so a change that was already
            // sent is not reported as an error.
            return Text::block(render_pretty_json(json::to_json_value(connection)).value_or(""));
        });
}

// True when the user named a source for the private document. Nothing is opened here, so it can be
// asked before the gate.
bool has_request(const cli::ProviderRequestArgs& request) { return request.file.has_value() || request.stdin_; }

}  // namespace
}  // namespace provider_connections_writes

// Two kinds of update share one send step: a whole definition from the private request, or the
// stored definition with changed limits. In both cases the limits given as options are applied
// last, on top of what the request already holds.
Status run_provider_connections_update(platform::Context& context, const GlobalOptions& globals,
                                       const cli::provider_connections::Update& args) {
    using namespace provider_connections_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(tui::OldHostLimits limits, read_old_host_limit_options(args.limits));
    const bool with_request = has_request(args.request);
    // Refused before the gate, so a dry run reports the missing input too instead of describing a
    // change that has no content.
    if (!with_request && !names_any_limit(limits)) {
        return make_unusable_failure(
            "Pass the provider JSON request through --file <private-path> or --stdin, or the limits to change, "
            "such as --preset gentle.");
    }
    // The description is built before the document is read, so it can state the limits given as
    // options but nothing of what the document holds.
    Text description =
        with_request ? text::format("Replace provider connection {}'s definition from the private JSON request.{}",
                                    args.connection, describe_old_host_limits(limits))
                     : text::format("Change provider connection {}'s old-host limits.{}", args.connection,
                                    describe_old_host_limits(limits));
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<Connection> {
            api::UpdateHostingProviderConnectionRequest request;
            if (with_request) {
                // A document that cannot be read ends the callback here, before the update call is
                // made.
                HARBRIX_TRY(request, read_private_update_request(context, args.request));
            } else {
                // With no document, the stored connection supplies the fields the user did not
                // mention. It is fetched inside the callback, so a dry run makes no such call and
                // a real change starts from the values held at that moment.
                auto stored =
                    client::call<operations::HostingProviderConnectionsShow>(open.client, {open.company, args.connection});
                if (!stored) return render_api_error(stored.error(), "the provider connection");
                request = restate_provider_connection_request(*stored);
            }
            apply_old_host_limits(request, limits);
            auto updated = client::call<operations::HostingProviderConnectionsUpdate>(
                open.client, {open.company, args.connection}, {}, &request);
            // The request may hold the login from the private document. It is wiped right after
            // the call and before the error branch, so the early return on a refused update cannot
            // skip the wipe.
            wipe_provider_request(request);
            if (!updated) return render_api_error(updated.error(), "updating the provider connection");
            return std::move(*updated);
        },
        [&](const WriteOutcome<Connection>& outcome) {
            return print_provider_connection_write_outcome(context, output_mode(globals.json), outcome);
        });
}

// Starting a check goes through the gate like a change. Unlike the other commands here, this one
// also judges the result after printing it, so a call that succeeded can still end in a failure.
Status run_provider_connections_check(platform::Context& context, const GlobalOptions& globals,
                                      const cli::provider_connections::Check& args) {
    using namespace provider_connections_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    Text description =
        text::format("Check provider connection {} from environment {}.", args.connection, args.environment.to_string());
    // Filled at the end of the send callback, this copy lets the code after the gate see the
    // check. It stays empty on a dry run, and also when starting the check or waiting for it
    // fails.
    std::optional<Check> finished_check;
    Status sent = run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<Check> {
            api::StoreHostingProviderConnectionCheckRequest body;
            body.environment = args.environment;
            if (args.site_folder) {
                // A folder made only of white space counts as not given: two spaces trim to
                // nothing and the field stays unset, while " /web " is sent as "/web".
                std::string_view folder = trim_ascii_whitespace(*args.site_folder);
                if (!folder.empty()) body.siteFolder = std::string(folder);
            }
            auto started = client::call<operations::HostingProviderConnectionsCheck>(
                open.client, {open.company, args.connection}, {}, &body);
            if (!started) return render_api_error(started.error(), "checking the provider connection");
            Check check = std::move(*started);
            // Without waiting, the check is reported as the platform first answered it. With it,
            // the check read within the timeout replaces that answer; if that read fails the
            // callback ends with an error, although the check has already been started on the
            // platform.
            if (args.wait) {
                HARBRIX_TRY(check, read_provider_connection_check(context, open.client, open.company, check,
                                                                  args.timeout));
            }
            print_gentle_retry_hint(context, check);
            // Must be the last step before the return: set earlier, it would let a check from a
            // failed wait look finished.
            finished_check = check;
            return check;
        },
        [&](const WriteOutcome<Check>& outcome) {
            return print_write_outcome(context, output_mode(globals.json), outcome,
                                       json::to_json_value<api::HostingProviderCheckData>,
                                       render_provider_connection_check);
        });
    // Both tests are needed. A failed write has its own error to return, while a dry run has a
    // status but no check to judge.
    if (!sent || !finished_check) return sent;
    // The outcome has been printed by now, so the user sees the check itself and the command still
    // returns a failure that a script can notice.
    if (auto failed = make_failed_check_failure(*finished_check)) return *failed;
    return ok_status();
}

// The private document is optional here, unlike in an update, which needs either a document or
// limits. Without one, the rotation is asked for with a null body.
Status run_provider_connections_rotate(platform::Context& context, const GlobalOptions& globals,
                                       const cli::provider_connections::Rotate& args) {
    using namespace provider_connections_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Rotate the stored login of provider connection {}.", args.connection),
        [&]() -> Result<Connection> {
            // The optional itself records whether a document was given. Empty turns into a null
            // pointer at the call, which keeps "no request" apart from a request whose fields are
            // unset.
            std::optional<api::RotateHostingProviderConnectionRequest> request;
            if (has_request(args.request)) {
                HARBRIX_TRY(request, read_private_rotate_request(context, args.request));
            }
            auto rotated = client::call<operations::HostingProviderConnectionsRotate>(
                open.client, {open.company, args.connection}, {}, request ? &*request : nullptr);
            // Wiped before the result is looked at, as in the update, so a refused rotation does
            // not return with the new login still in the request.
            if (request) wipe_rotate_request(*request);
            if (!rotated) return render_api_error(rotated.error(), "rotating the provider login");
            return std::move(*rotated);
        },
        [&](const WriteOutcome<Connection>& outcome) {
            return print_provider_connection_write_outcome(context, output_mode(globals.json), outcome);
        });
}

// The connection in the path is the whole input, so there is no body to read or wipe. The answer
// is a connection record and is shown the same way as after an update or a rotation.
Status run_provider_connections_revoke(platform::Context& context, const GlobalOptions& globals,
                                       const cli::provider_connections::Revoke& args) {
    using namespace provider_connections_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Revoke the stored login of provider connection {}.", args.connection),
        [&]() -> Result<Connection> {
            auto revoked =
                client::call<operations::HostingProviderConnectionsRevoke>(open.client, {open.company, args.connection});
            if (!revoked) return render_api_error(revoked.error(), "revoking the provider login");
            return std::move(*revoked);
        },
        [&](const WriteOutcome<Connection>& outcome) {
            return print_provider_connection_write_outcome(context, output_mode(globals.json), outcome);
        });
}

// A deletion has no record to hand back, so NoContent is the success value that tells the gate the
// call went through.
Status run_provider_connections_remove(platform::Context& context, const GlobalOptions& globals,
                                       const cli::provider_connections::Remove& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, text::format("Delete provider connection {}.", args.connection),
        [&]() -> Result<client::NoContent> {
            auto removed =
                client::call<operations::HostingProviderConnectionsDestroy>(open.client, {open.company, args.connection});
            if (!removed)
                return render_api_error(removed.error(), "deleting the provider connection");
            return client::NoContent{};
        },
        [&](const WriteOutcome<client::NoContent>& outcome) {
            // With no record to show, the result is null in JSON and the word null in text, which
            // keeps the shape of the outcome the same as for the other writes.
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [](const client::NoContent&) { return json::Json(nullptr); },
                [](const client::NoContent&) { return Text("null"); });
        });
}

}  // namespace harbrix
