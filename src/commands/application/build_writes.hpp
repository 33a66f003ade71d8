#pragma once
// `harbrix application build`, `build-retry` and `build-cancel`: queue a build of one
// application (and with --wait follow it until its release serves), run a build again, or stop
// one.

#include <cstdint>
#include <optional>
#include <string>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/applications/builds.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct ApplicationBuildArgs;
struct BuildRetry;
struct BuildCancel;
}  // namespace harbrix::cli::application

namespace harbrix {

// The request of the given (trimmed) source options: the UUIDs in their written form, nothing
// at all for the application's recorded binding. Fails Unusable on a source that is no UUID.
Result<api::RequestHostingBuildRequest> build_request_from_options(const std::optional<std::string>& source,
                                                                   const std::optional<std::string>& source_upload,
                                                                   const std::optional<std::string>& ssh_source,
                                                                   const std::optional<std::string>& idempotency_key);

Status run_application_build(platform::Context& context, const GlobalOptions& globals,
                             const cli::application::ApplicationBuildArgs& args);
Status run_application_build_retry(platform::Context& context, const GlobalOptions& globals,
                                   const cli::application::BuildRetry& args);
Status run_application_build_cancel(platform::Context& context, const GlobalOptions& globals,
                                    const cli::application::BuildCancel& args);

}  // namespace harbrix
