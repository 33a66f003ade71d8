#include "commands/diagnostics/diagnostics.hpp"

#include <fmt/format.h>

#include <string>

#include "api/client/frame.hpp"
#include "api/operations/system.hpp"
#include "api/render_error.hpp"
#include "cli/tree/diagnostics.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "store/access.hpp"

namespace harbrix {
namespace diagnostics {
namespace {

// A short summary: the doctor's checks, the operations, the pools and the unready
// environments are shown only under --json.
Text render_diagnostics(const api::PlatformDiagnosticsData& diagnostics) {
    const auto& doctor = diagnostics.doctor;
    Text text = text::format("Doctor: {}  environment {}  channel {}{}",
                             doctor.ok ? "ok" : "not ok", doctor.environment, doctor.logChannel,
                             doctor.logWritable ? "" : " (not writable)");
    text +=
        text::format("\nIncomplete profiles: {} recorded, {} expected",
                     diagnostics.incompleteProfiles.total, diagnostics.incompleteProfiles.expected);
    text +=
        text::format("\nFailing backups: {} track(s)", diagnostics.failingBackups.tracks.size());
    text += text::format("\nFailed stages source: {}", diagnostics.failedStagesSource);
    if (diagnostics.failedStages.empty()) return text + "\nFailed stages: none recorded";
    text += text::format("\nFailed stages ({}):", diagnostics.failedStages.size());
    for (const auto& stage : diagnostics.failedStages)
        text += text::format("\n  {}", stage);
    return text;
}

}  // namespace
}  // namespace diagnostics

Status run_diagnostics(platform::Context& context, const GlobalOptions& globals, const cli::Diagnostics&) {
    using namespace diagnostics;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    auto diagnostics = client::call<operations::PlatformDiagnostics>(client, {});
    if (!diagnostics) return render_api_error(diagnostics.error(), "the platform diagnostics");
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*diagnostics),
                             render_diagnostics(*diagnostics));
}

}  // namespace harbrix
