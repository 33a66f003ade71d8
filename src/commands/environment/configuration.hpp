#pragma once
// `harbrix environment configuration`: show the page, restore the known-good revision, and
// preview, save or apply a document (an apply optionally followed until the platform reports
// the generation it queued).

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct ConfigurationDocumentArgs;
struct ConfigurationPreviewArgs;
struct ConfigurationApplyArgs;
namespace configuration {
struct Show;
struct Restore;
}  // namespace configuration
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_environment_configuration_show(platform::Context& context, const GlobalOptions& globals,
                                          const cli::environment::configuration::Show& args);
Status run_environment_configuration_restore(platform::Context& context, const GlobalOptions& globals,
                                             const cli::environment::configuration::Restore& args);
Status run_environment_configuration_preview(platform::Context& context, const GlobalOptions& globals,
                                             const cli::environment::ConfigurationPreviewArgs& args);
Status run_environment_configuration_save(platform::Context& context, const GlobalOptions& globals,
                                          const cli::environment::ConfigurationDocumentArgs& args);
Status run_environment_configuration_apply(platform::Context& context, const GlobalOptions& globals,
                                           const cli::environment::ConfigurationApplyArgs& args);

}  // namespace harbrix
