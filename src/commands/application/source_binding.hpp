#pragma once
// `harbrix application source-bind` and `source-unbind`: record the GitHub selection or the
// Git-over-SSH source (with a branch or a tag) that an application is built from, or forget it.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct SourceBindArgs;
struct SourceUnbind;
}  // namespace harbrix::cli::application

namespace harbrix {

Status run_application_source_bind(platform::Context& context, const GlobalOptions& globals,
                                   const cli::application::SourceBindArgs& args);
Status run_application_source_unbind(platform::Context& context, const GlobalOptions& globals,
                                     const cli::application::SourceUnbind& args);

}  // namespace harbrix
