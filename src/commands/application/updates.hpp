#pragma once
// `harbrix application updates`, `updates-pause` and `updates-resume`: whether a new release of
// the application's bound ref is offered, and the pause that stops it being offered.

#include <string_view>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/applications/update_surface.hpp"
#include "output/answer.hpp"
#include "platform/io.hpp"
#include "write/outcome.hpp"

namespace harbrix::cli::application {
struct Updates;
struct UpdatesPause;
struct UpdatesResume;
}  // namespace harbrix::cli::application

namespace harbrix {

// The outcome of a pause or resume: the kind word and the text of the answer are the caller's.
Status print_update_surface_write_outcome(platform::Context& context, OutputMode mode, std::string_view kind,
                                          const WriteOutcome<api::HostingUpdateSurfaceData>& outcome,
                                          std::string (*render_result)(const api::HostingUpdateSurfaceData&));

Status run_application_updates(platform::Context& context, const GlobalOptions& globals,
                               const cli::application::Updates& args);
Status run_application_updates_pause(platform::Context& context, const GlobalOptions& globals,
                                     const cli::application::UpdatesPause& args);
Status run_application_updates_resume(platform::Context& context, const GlobalOptions& globals,
                                      const cli::application::UpdatesResume& args);

}  // namespace harbrix
