#pragma once
// The answers of the deployment writes: a build write ("build-write", the build and, for an
// attempt that failed, its explanation and the command that reads its output) and a source
// binding write ("build-write" too, the deployment and the source it now follows).

#include <string>
#include <string_view>

#include "commands/application/record_text.hpp"
#include "core/result.hpp"
#include "model/applications/builds.hpp"
#include "model/applications/deployment.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// The outcome's text is render_build_write_outcome's; `address` names the company, environment
// and application as the user typed them, for the command that reads the attempt's output.
Status print_build_write_outcome(platform::Context& context, OutputMode mode,
                                 const WriteOutcome<api::HostingBuildData>& outcome,
                                 const BuildAddress& address);

// The sent text is one line: "  source {branch}", "  source detached" for a selection without a
// branch, "  source ssh {name}" or "  source upload {uuid}" for those sources, "  source
// unbound" without any.
Status print_deployment_write_outcome(platform::Context& context, OutputMode mode,
                                      const WriteOutcome<api::HostingDeploymentData>& outcome);

}  // namespace harbrix
