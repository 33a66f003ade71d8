/*
 * Runs four commands that open a company client and then take one of two paths. Verify and preview
 * ask the API and go straight to print_read_answer. Select and restore go through run_gated_write,
 * whose sending closure holds the calls the write needs. Select and preview also fetch the
 * environment first, because their requests carry something from it: its generation for select,
 * its whole declared shape for preview.
 */
#include "commands/environment/tools_tuning.hpp"

#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_settings.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_services.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/environment/environment_calls.hpp"
#include "commands/environment/update_request.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_tools_tuning {
namespace {

using namespace operations;

// Verify and select both describe a failed call with this phrase, so the two commands name the
// tool and the environment in the same way.
FailureMessage tool_what(std::string_view tool, std::string_view environment) {
    return failure_format("the {} tool in environment {}", tool, environment);
}

Text tuning_text(const api::HostingTuningPreviewData& preview) {
    std::vector<Text> lines;
    lines.push_back(text::format("  revision {} of {}", preview.revision, preview.latestRevision));
    for (const auto& workload : preview.workloads) {
        // Names are padded to 24 columns and types to 10 so that the modes line up. A longer name
        // is not cut; it pushes the rest of its row to the right. For a MariaDB config the text
        // says only that one was generated, without printing it.
        lines.push_back(text::format("  {:<24} {:<10} {}{}", workload.name, workload.type, workload.mode,
                                     workload.mariadbConfig ? Text("  config generated") : Text()));
    }
    return text::join(lines, "\n");
}

}  // namespace
}  // namespace environment_tools_tuning

Status run_tools_verify(platform::Context& context, const GlobalOptions& globals,
                        const cli::environment::tools::Verify& args) {
    using namespace environment_tools_tuning;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto seen = client::call<HostingToolsVerify>(open.client, {open.company, args.environment, args.tool});
    if (!seen) return render_api_error(seen.error(), tool_what(args.tool, args.environment));
    // Built by hand because the answer has two members beside its kind, the tool as typed and the
    // observation, where make_kind_answer is given a single named value.
    Json answer = Json::object();
    answer["kind"] = "tool";
    answer["tool"] = args.tool;
    answer["observation"] = json::to_json_value(*seen);
    return print_read_answer(
        context, output_mode(globals.json), answer,
        text::format("{} ({})\n  identity  {} <{}>\n  email verified: {}  subject {}", seen->tool,
                     seen->environment, seen->preferred_username, seen->email, seen->email_verified,
                     seen->sub));
}

Status run_tools_select(platform::Context& context, const GlobalOptions& globals,
                        const cli::environment::tools::Select& args) {
    using namespace environment_tools_tuning;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Worked out once, ahead of the gate, so that the description and the request body cannot
    // disagree about the direction of the switch.
    const bool enabled = args.enabled == cli::OnOffSwitch::On;
    return run_gated_write(
        context, globals,
        text::format("{} the {} tool for this environment.", enabled ? "Enable" : "Disable", args.tool),
        [&]() -> Result<std::vector<Json>> {
            HARBRIX_TRY(api::HostingEnvironmentData environment,
                        fetch_environment(open.client, open.company, args.environment));
            // The members are filled by position, generation first and switch second, so a change
            // to their order in the request type has to be followed here.
            const api::UpdateHostingToolSelectionRequest body{environment.desiredGeneration, enabled};
            auto tools = client::call<HostingToolsUpdateSelection>(
                open.client, {open.company, args.environment, args.tool}, {}, &body);
            if (!tools) return render_api_error(tools.error(), tool_what(args.tool, args.environment));
            return std::move(*tools);
        },
        [&](const WriteOutcome<std::vector<Json>>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "tools-write", outcome,
                [](const std::vector<Json>& tools) { return Json(tools); },
                [](const std::vector<Json>&) { return Text("Done."); });
        });
}

Status run_tuning_preview(platform::Context& context, const GlobalOptions& globals,
                          const cli::environment::tuning::Preview& args) {
    using namespace environment_tools_tuning;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingEnvironmentData environment,
                fetch_environment(open.client, open.company, args.environment));
    // With no CPU, no memory and no runtime override, each request and limit comes out as it was
    // fetched: 250 with a limit of 500 stays 250 with 500. Building can still fail, and the
    // command then ends before the preview is asked for.
    HARBRIX_TRY(api::UpdateHostingEnvironmentRequest request,
                build_environment_update_request(environment, std::nullopt, std::nullopt));
    auto preview =
        client::call<HostingTuningPreview>(open.client, {open.company, args.environment}, {}, &request);
    if (!preview) {
        return render_api_error(preview.error(), failure_format("the tuning of environment {}", args.environment));
    }
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("tuning", "tuning", json::to_json_value(*preview)),
                             tuning_text(*preview));
}

Status run_tuning_restore(platform::Context& context, const GlobalOptions& globals,
                          const cli::environment::tuning::Restore& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Restore the recorded tuning for generation {}.", args.generation),
        [&] { return restore_environment_tuning(open.client, open.company, args.environment, args.generation); },
        [&](const WriteOutcome<api::HostingEnvironmentData>& outcome) {
            // The kind here is plain "write", and the JSON result is the whole environment,
            // although the text says only "Done.".
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome, json::to_json_value<api::HostingEnvironmentData>,
                [](const api::HostingEnvironmentData&) { return Text("Done."); });
        });
}

}  // namespace harbrix
