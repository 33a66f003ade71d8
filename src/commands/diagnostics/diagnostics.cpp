#include "commands/diagnostics/diagnostics.hpp"

#include <fmt/format.h>

#include <string>

#include "api/client/frame.hpp"
#include "api/operations/system.hpp"
#include "api/render_error.hpp"
#include "cli/tree/diagnostics.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/terminal_text.hpp"
#include "store/access.hpp"

namespace harbrix {
namespace diagnostics {
namespace {

// A short summary: the doctor's checks, the operations, the pools and the unready
// environments are shown only under --json.
std::string render_diagnostics(const api::PlatformDiagnosticsData& diagnostics) {
    const auto& doctor = diagnostics.doctor;
    std::string text = fmt::format("Doctor: {}  environment {}  channel {}{}", doctor.ok ? "ok" : "not ok",
                                   inline_value(doctor.environment), inline_value(doctor.logChannel),
                                   doctor.logWritable ? "" : " (not writable)");
    text += fmt::format("\nIncomplete profiles: {} recorded, {} expected", diagnostics.incompleteProfiles.total,
                        diagnostics.incompleteProfiles.expected);
    text += fmt::format("\nFailing backups: {} track(s)", diagnostics.failingBackups.tracks.size());
    text += fmt::format("\nFailed stages source: {}", inline_value(diagnostics.failedStagesSource));
    if (diagnostics.failedStages.empty()) return text + "\nFailed stages: none recorded";
    text += fmt::format("\nFailed stages ({}):", diagnostics.failedStages.size());
    for (const auto& stage : diagnostics.failedStages) text += fmt::format("\n  {}", stage);
    return text;
}

}  // namespace
}  // namespace diagnostics

Status run_diagnostics(platform::Context& context, const GlobalOptions& globals, const cli::Diagnostics&) {
    using namespace diagnostics;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    auto diagnostics = client::call<operations::PlatformDiagnostics>(client, {});
    if (!diagnostics) return render_api_error(diagnostics.error(), "the platform diagnostics");
    return print_answer(context, output_mode(globals.json), json::to_json_value(*diagnostics),
                        render_diagnostics(*diagnostics));
}

}  // namespace harbrix
