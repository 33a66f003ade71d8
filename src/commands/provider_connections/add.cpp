// `provider-connections add`: a new connection to an old host, either from the private request
// document (read only once the write gate says send) or, without one, through the guided setup in
// a terminal. The guided setup asks questions, so it refuses to start where nobody can answer.

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/connections.hpp"
#include "api/render_error.hpp"
#include "cli/tree/provider_connections.hpp"
#include "commands/common/company_client.hpp"
#include "commands/environment/environment_calls.hpp"
#include "commands/provider_connections/limits.hpp"
#include "commands/provider_connections/output.hpp"
#include "commands/provider_connections/provider_connections.hpp"
#include "commands/provider_connections/request.hpp"
#include "commands/provider_connections/setup_run.hpp"
#include "core/failure.hpp"
#include "json/write_record.hpp"
#include "tui/wizard/connection.hpp"
#include "tui/terminal_guard.hpp"
#include "tui/wizard/environment.hpp"
#include "write/gated_write.hpp"
#include "write/outcome.hpp"

namespace harbrix {
namespace provider_connections_add {
namespace {

using Connection = api::HostingProviderConnectionData;

constexpr Layout kGuidedSetupDescription = "Set up and verify a saved provider connection.";

// Questions need someone at a terminal on both ends, and a JSON answer is meant for a program.
bool can_ask_questions(const platform::Context& context, const GlobalOptions& globals,
                       const cli::ProviderAddArgs& args) {
    return !args.no_input && !globals.json && context.in.is_terminal() && context.out.is_terminal() &&
           tui::terminal_can_draw(context.env);
}

// The environment the old host is checked from: the one named on the command line, the
// company's only one, or the one the user picks.
Result<json::Uuid> choose_setup_environment(const platform::Context& context, const CompanyClient& open,
                                            const cli::ProviderAddArgs& args) {
    if (args.environment) return *args.environment;
    HARBRIX_TRY(api::HostingEnvironmentPageData listed, list_company_environments(open.client, open.company));
    const std::vector<api::HostingEnvironmentSummaryData>& environments = listed.items;
    std::vector<json::Uuid> uuids;
    std::vector<std::string> labels;
    for (const auto& environment : environments) {
        std::optional<json::Uuid> uuid = json::Uuid::parse(environment.uuid);
        if (!uuid) return make_unusable_failure("The API returned an invalid environment identity.");
        uuids.push_back(*uuid);
        labels.push_back(fmt::format("{} ({})", environment.name, environment.slug));
    }
    if (uuids.empty()) {
        return make_unusable_failure(
            "Create an environment before checking an old-host connection. List environments with `harbrix "
            "environments`.");
    }
    if (uuids.size() == 1) return uuids.front();
    HARBRIX_TRY(std::optional<std::size_t> chosen, tui::choose_environment(labels, context));
    if (!chosen) return make_unusable_failure("Setup canceled. No connection was created.");
    return uuids[*chosen];
}

Text render_saved_connection(const VerifiedProviderConnection& saved) {
    const Connection& connection = saved.connection;
    return text::format(
        "Saved connection {}.\nVerified folder: {} ({})\nNo files were copied.\n\nDetails: harbrix "
        "provider-connections show {}\nUse the same --company and API settings.",
        connection.name.value_or(connection.host), connection.startPath,
        json::wire_word(connection.kind), connection.uuid);
}

json::Json write_saved_connection_json(const VerifiedProviderConnection& saved) {
    json::Json value = json::Json::object();
    value["connection"] = json::to_json_value(saved.connection);
    value["check"] = json::to_json_value(saved.check);
    return value;
}

Status run_guided_setup(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                        const cli::ProviderAddArgs& args, const tui::OldHostLimits& limits) {
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, kGuidedSetupDescription));
    if (gate == WriteGate::DryRun) {
        return print_write_outcome(
            context, output_mode(globals.json), WriteOutcome<Connection>::dry_run(kGuidedSetupDescription),
            json::to_json_value<api::HostingProviderConnectionData>, render_provider_connection);
    }
    if (!can_ask_questions(context, globals, args)) {
        return make_unusable_failure(
            "Pass --file <private-request.json> or --stdin with the connection details; guided setup requires an "
            "interactive terminal without --no-input or --json.");
    }
    HARBRIX_TRY(json::Uuid environment, choose_setup_environment(context, open, args));
    tui::ConnectionWizardState state{.limits = tui::build_old_host_limits_step(limits)};
    HARBRIX_TRY(std::optional<tui::AddressLoginAnswers> answers, tui::run_connection_setup_wizard(state, context));
    if (!answers) return make_unusable_failure("Setup canceled. Nothing was sent.");
    const ProviderSetupTarget target{open.client, open.company, environment};
    HARBRIX_TRY(VerifiedProviderConnection saved, run_provider_connection_setup(context, target, std::move(*answers)));
    return print_write_outcome(context, output_mode(globals.json),
                               WriteOutcome<VerifiedProviderConnection>::sent(
                                   context, kGuidedSetupDescription, std::move(saved)),
                               write_saved_connection_json, render_saved_connection);
}

}  // namespace
}  // namespace provider_connections_add

Status run_provider_connections_add(platform::Context& context, const GlobalOptions& globals,
                                    const cli::provider_connections::Add& add) {
    using namespace provider_connections_add;
    const cli::ProviderAddArgs& args = add.connection;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(tui::OldHostLimits limits, read_old_host_limit_options(args.limits));
    if (!args.request.file && !args.request.stdin_) return run_guided_setup(context, globals, open, args, limits);
    return run_gated_write(
        context, globals,
        text::format("Create a provider connection from the private JSON request.{}", describe_old_host_limits(limits)),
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
                                       json::to_json_value<api::HostingProviderConnectionData>,
                                       render_provider_connection);
        });
}

}  // namespace harbrix
