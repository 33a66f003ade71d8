#pragma once
// `harbrix application updates`, `updates-pause` and `updates-resume`: whether a new release of
// the application's bound ref is offered, and the pause that stops it being offered.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct Updates;
struct UpdatesPause;
struct UpdatesResume;
}  // namespace harbrix::cli::application

namespace harbrix {

Status run_application_updates(platform::Context& context, const GlobalOptions& globals,
                               const cli::application::Updates& args);
Status run_application_updates_pause(platform::Context& context, const GlobalOptions& globals,
                                     const cli::application::UpdatesPause& args);
Status run_application_updates_resume(platform::Context& context, const GlobalOptions& globals,
                                      const cli::application::UpdatesResume& args);

}  // namespace harbrix
