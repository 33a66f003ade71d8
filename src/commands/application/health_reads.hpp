#pragma once
// The application reads that report how it runs: where it sits against the limits it shares
// (with its containers' health), the platform's speed check at its ingress, its process
// schedules and runs, and one run's captured output. Every text is the API's, shown as it came;
// the answer printer keeps control characters away from a terminal.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct Capacity;
struct SpeedCheck;
struct Runs;
struct RunLog;
}  // namespace harbrix::cli::application

namespace harbrix {

Status run_application_capacity(platform::Context& context, const GlobalOptions& globals,
                                const cli::application::Capacity& args);
Status run_application_speed_check(platform::Context& context, const GlobalOptions& globals,
                                   const cli::application::SpeedCheck& args);
Status run_application_runs(platform::Context& context, const GlobalOptions& globals,
                            const cli::application::Runs& args);
Status run_application_run_log(platform::Context& context, const GlobalOptions& globals,
                               const cli::application::RunLog& args);

}  // namespace harbrix
