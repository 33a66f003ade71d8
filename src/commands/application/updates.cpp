/*
 * Shows whether an application's updates are paused, and pauses or resumes them. The read calls
 * the API and prints the update surface directly. Pause and resume go through one template that
 * opens the company client, sends the chosen operation through the gated write and prints the
 * surface that comes back. They differ only in the operation and the wording they pass in.
 */
#include "commands/application/updates.hpp"

#include <fmt/format.h>

#include <string>

#include "api/client/frame.hpp"
#include "api/operations/application_updates.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/update_write_outcome.hpp"
#include "commands/application/updates_pause_text.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "json/write_record.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace application_updates {
namespace {

using namespace operations;

Text render_update_surface(const api::HostingUpdateSurfaceData& surface) {
    // A candidate that was never observed has no time, so the text says "never" in its place. The
    // JSON answer carries the whole surface, not just these four values.
    return text::format("Updates paused: {}\nCan manage: {}\nCandidate observed: {}\nExplanation: {}",
                        surface.pause.paused, surface.canManage, surface.candidate.observedAt.value_or("never"),
                        surface.explanation);
}

// The sentence follows the pause the platform reports, which need not be the one asked for.
Text render_update_pause_sentence(const api::HostingUpdateSurfaceData& surface) {
    return render_updates_pause_text(surface.pause);
}

// Op appears in no parameter, so each caller must name it. The description and the failure subject
// are taken by value: the first is moved into the gated write, the second stays here for the send
// callback to use.
template <typename Op>
Status run_update_pause_write(platform::Context& context, const GlobalOptions& globals, std::string_view environment,
                              std::string_view application, Text description, FailureMessage what) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingUpdateSurfaceData> {
            auto surface = client::call<Op>(open.client, {open.company, environment, application});
            if (!surface) return render_api_error(surface.error(), what);
            return std::move(*surface);
        },
        [&](const WriteOutcome<api::HostingUpdateSurfaceData>& outcome) {
            // Pause and resume share the kind word "updates-write", so the surface itself shows
            // which state resulted. The renderer is passed as a plain function pointer, which a
            // capturing lambda could not replace.
            return print_update_surface_write_outcome(context, output_mode(globals.json), "updates-write", outcome,
                                                      render_update_pause_sentence);
        });
}

}  // namespace
}  // namespace application_updates

Status run_application_updates(platform::Context& context, const GlobalOptions& globals,
                               const cli::application::Updates& args) {
    using namespace application_updates;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto surface =
        client::call<HostingApplicationUpdatesShow>(open.client, {open.company, args.environment, args.uuid});
    if (!surface) {
        // The subject includes the application identifier, so the failure names which application
        // could not be read.
        return render_api_error(surface.error(), failure_format("the update surface for application {}", args.uuid));
    }
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("updates", "surface", json::to_json_value(*surface)),
                             render_update_surface(*surface));
}

Status run_application_updates_pause(platform::Context& context, const GlobalOptions& globals,
                                     const cli::application::UpdatesPause& args) {
    using namespace application_updates;
    // The last argument completes a failure message, so it is a noun phrase and not a sentence
    // like the description before it.
    return run_update_pause_write<HostingApplicationUpdatesPause>(
        context, globals, args.environment, args.uuid,
        text::format("Pause updates for application {}: a push to its bound ref stops building it, and the release "
                     "that is serving is unchanged.",
                     args.uuid),
        failure_format("the update pause of application {}", args.uuid));
}

Status run_application_updates_resume(platform::Context& context, const GlobalOptions& globals,
                                      const cli::application::UpdatesResume& args) {
    using namespace application_updates;
    // Resuming sends its own operation instead of a flag on the pause, and its description says
    // that no deployment follows.
    return run_update_pause_write<HostingApplicationUpdatesResume>(
        context, globals, args.environment, args.uuid,
        text::format("Resume updates for application {}: it may be a candidate again. Nothing is deployed by "
                     "resuming.",
                     args.uuid),
        failure_format("the update resume of application {}", args.uuid));
}

}  // namespace harbrix
