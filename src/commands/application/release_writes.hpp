#pragma once
// `harbrix application deploy`, `redeploy` and `prepare-image`: make a release the one that
// runs, rebuild an earlier one forward as a candidate, or prepare the image the configuration
// declares. None of them waits for the platform's work.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct Deploy;
struct Redeploy;
struct PrepareImage;
}  // namespace harbrix::cli::application

namespace harbrix {

Status run_application_deploy(platform::Context& context, const GlobalOptions& globals,
                              const cli::application::Deploy& args);
Status run_application_redeploy(platform::Context& context, const GlobalOptions& globals,
                                const cli::application::Redeploy& args);
Status run_application_prepare_image(platform::Context& context, const GlobalOptions& globals,
                                     const cli::application::PrepareImage& args);

}  // namespace harbrix
