#pragma once
// `harbrix environment release-bundle`: a release's bundle saved into a new private file. The
// API names a bundle route on its own origin that redirects to a signed link; neither is ever
// printed, and neither is sent the bearer token.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct ReleaseBundle;
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_release_bundle(platform::Context& context, const GlobalOptions& globals,
                          const cli::environment::ReleaseBundle& args);

}  // namespace harbrix
