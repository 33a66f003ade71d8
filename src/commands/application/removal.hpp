#pragma once
// `harbrix application removal`: the platform's review of removing one application, read before
// anybody removes it.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct Removal;
}  // namespace harbrix::cli::application

namespace harbrix {

Status run_application_removal(platform::Context& context, const GlobalOptions& globals,
                               const cli::application::Removal& args);

}  // namespace harbrix
