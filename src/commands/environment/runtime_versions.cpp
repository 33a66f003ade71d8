/*
 * Lists the runtime version lines open to a company and lists, creates and revokes exceptional
 * grants of them. The two lists are plain reads: one call, then print. Granting and revoking go
 * through run_gated_write with a description, a callback that sends and a callback that prints,
 * and they share one printer because both answer with a grant record. Only granting needs a
 * request file, which its sending callback reads. Each command opens the company client first, so
 * a failure there ends it before any other step.
 */
#include "commands/environment/runtime_versions.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/environment_runtime.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/environment_runtime.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "json/write_record.hpp"
#include "output/record_json.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_runtime_versions {
namespace {

using namespace operations;

constexpr std::string_view kGrantNoun = "runtime grant";

// A header per application type, then a line per version line, all in the API's order.
Text render_runtime_version_lines(const std::vector<api::HostingRuntimeVersionsData>& types) {
    // An empty list gets a sentence of its own, since the join below would give empty text.
    if (types.empty()) return "No application type on this platform offers a version line.";
    std::vector<Text> lines;
    for (const auto& type : types) {
        // The header goes in before the inner loop, so a type without version lines still appears
        // with its default.
        lines.push_back(text::format("  {}  default {}", type.type, type.default_));
        for (const auto& version : type.versions) {
            // The reason is looked at only for a line that is not offered. One without a reason
            // reads "not offered: no image", so the status never ends at the colon.
            const Text status = version.offered
                                    ? Text("offered")
                                    : text::format("not offered: {}", version.unavailableReason.value_or("no image"));
            lines.push_back(text::format("    {}  {}  {}", version.value, version.label, status));
        }
    }
    return text::join(lines, "\n");
}

// The outcome object itself, without a kind; a sent grant shows as pretty JSON under its
// description.
Status print_runtime_grant_write_outcome(platform::Context& context, const GlobalOptions& globals,
                                         const WriteOutcome<api::HostingRuntimeVersionGrantData>& outcome) {
    // Filled by one of two branches. A sent grant has a record to show, while an outcome that was
    // not sent has only what write_outcome_text says about it.
    Text text;
    if (outcome.is_sent()) {
        auto pretty = render_record_pretty_json(outcome.result());
        // This failure concerns display only: is_sent() already holds, so the grant or revocation
        // has gone out by now.
        if (!pretty) return make_unusable_failure("The write answer could not be rendered.");
        text = text::format("{}\n{}", outcome.description(), Text::block(*pretty));
    } else {
        // The callback returns empty text, so no result details are added on this path.
        text = write_outcome_text(outcome, [](const auto&) { return Text(); });
    }
    // The JSON is built from the outcome on both paths, whichever text was chosen. carried_out()
    // goes along so that the answer's status can depend on what became of the write.
    return print_answer(
        context, output_mode(globals.json),
        write_outcome_json(outcome, json::to_json_value<api::HostingRuntimeVersionGrantData>),
        std::move(text), outcome.carried_out());
}

}  // namespace
}  // namespace environment_runtime_versions

Status run_runtime_versions(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::RuntimeVersions&) {
    using namespace environment_runtime_versions;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto types = client::call<HostingRuntimeVersionsIndex>(open.client, {open.company});
    // Returning here keeps a failed call apart from an empty list, which is a valid answer with
    // its own sentence.
    if (!types) return render_api_error(types.error(), "the runtime versions this platform offers");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("runtime-versions", "types", json::to_json_value(*types)),
                             render_runtime_version_lines(*types));
}

Status run_runtime_grants_list(platform::Context& context, const GlobalOptions& globals,
                               const cli::environment::runtime_version_grants::List&) {
    using namespace environment_runtime_versions;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto grants = client::call<HostingRuntimeVersionGrantsIndex>(open.client, {open.company});
    if (!grants) return render_api_error(grants.error(), "the runtime grants");
    // The document goes out as the API's grants without a kind around them, unlike the version
    // list above.
    return print_read_api_document(context, output_mode(globals.json), json::to_json_value(*grants));
}

Status run_runtime_grant(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::runtime_version_grants::Grant& args) {
    using namespace environment_runtime_versions;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Grant exceptional access to runtime {} {}.", args.type, args.line),
        [&]() -> Result<api::HostingRuntimeVersionGrantData> {
            // The macro returns from this callback, not from the command, so a file that cannot be
            // read or parsed becomes the write's failure and the call below is never made.
            HARBRIX_TRY(api::GrantHostingRuntimeVersionAccessRequest request,
                        cli::read_typed_request_file(kGrantNoun, args.file,
                                                     api::parse_grant_hosting_runtime_version_access_request));
            // The type and line come from the command line and pick the runtime; the parsed file
            // is passed as the request body.
            auto grant = client::call<HostingRuntimeVersionGrantsStore>(
                open.client, {open.company, args.type, args.line}, {}, &request);
            if (!grant) return render_api_error(grant.error(), "the runtime grant");
            return std::move(*grant);
        },
        [&](const auto& outcome) { return print_runtime_grant_write_outcome(context, globals, outcome); });
}

Status run_runtime_grant_revoke(platform::Context& context, const GlobalOptions& globals,
                                const cli::environment::runtime_version_grants::Revoke& args) {
    using namespace environment_runtime_versions;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, text::format("Revoke runtime grant {}.", args.grant),
        [&]() -> Result<api::HostingRuntimeVersionGrantData> {
            // The grant's identifier is enough here, so there is no body and no file to read.
            auto grant = client::call<HostingRuntimeVersionGrantsRevoke>(open.client, {open.company, args.grant});
            if (!grant) return render_api_error(grant.error(), "the runtime grant revocation");
            return std::move(*grant);
        },
        [&](const auto& outcome) { return print_runtime_grant_write_outcome(context, globals, outcome); });
}

}  // namespace harbrix
