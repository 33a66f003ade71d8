// `provider-connections add`: a new connection to an old host, either from the private request
// document (read only once the write gate says send) or, without one, through the guided setup in
// a terminal. The guided setup asks questions, so it refuses to start where nobody can answer.

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/connections.hpp"
#include "api/render_error.hpp"
#include "cli/tree/provider_connections.hpp"
#include "commands/common/company_client.hpp"
#include "commands/provider_connections/limits.hpp"
#include "commands/provider_connections/output.hpp"
#include "commands/provider_connections/provider_connections.hpp"
#include "commands/provider_connections/request.hpp"
#include "core/failure.hpp"
#include "write/gated_write.hpp"
#include "write/outcome.hpp"

namespace harbrix {
namespace {

using Connection = api::HostingProviderConnectionData;

constexpr std::string_view kGuidedSetupDescription = "Set up and verify a saved provider connection.";

// Questions need someone at a terminal on both ends, and a JSON answer is meant for a program.
bool can_ask_questions(const platform::Context& context, const GlobalOptions& globals,
                       const cli::ProviderAddArgs& args) {
    return !args.no_input && !globals.json && context.in.is_terminal() && context.out.is_terminal();
}

Status run_guided_setup(platform::Context& context, const GlobalOptions& globals, const cli::ProviderAddArgs& args) {
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, std::string(kGuidedSetupDescription)));
    if (gate == WriteGate::DryRun) {
        return print_write_outcome(
            context, output_mode(globals.json), WriteOutcome<Connection>::dry_run(std::string(kGuidedSetupDescription)),
            write_hosting_provider_connection_data_json, render_provider_connection);
    }
    if (!can_ask_questions(context, globals, args)) {
        return make_unusable_failure(
            "Pass --file <private-request.json> or --stdin with the connection details; guided setup requires an "
            "interactive terminal without --no-input or --json.");
    }
    // The interactive setup screens are not part of this build yet; say so plainly rather than
    // start something that cannot finish.
    return make_unusable_failure(
        "provider-connections add without --file or --stdin (guided setup) is not available in this build.");
}

}  // namespace

Status run_provider_connections_add(platform::Context& context, const GlobalOptions& globals,
                                    const cli::provider_connections::Add& add) {
    const cli::ProviderAddArgs& args = add.args;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(tui::OldHostLimits limits, read_old_host_limit_options(args.limits));
    if (!args.request.file && !args.request.stdin_) return run_guided_setup(context, globals, args);
    return run_gated_write(
        globals,
        fmt::format("Create a provider connection from the private JSON request.{}", describe_old_host_limits(limits)),
        [&]() -> Result<Connection> {
            HARBRIX_TRY(api::StoreHostingProviderConnectionRequest request,
                        read_private_store_request(context, args.request));
            apply_old_host_limits(request, limits);
            auto created = client::call<operations::HostingProviderConnectionsStore>(open.client, {open.company}, {},
                                                                                   &request);
            wipe_provider_request(request);
            if (!created) return render_api_error(created.error(), "creating the provider connection");
            return std::move(*created);
        },
        [&](const WriteOutcome<Connection>& outcome) {
            return print_write_outcome(context, output_mode(globals.json), outcome,
                                       write_hosting_provider_connection_data_json, render_provider_connection);
        });
}

}  // namespace harbrix
