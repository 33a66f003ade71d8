#pragma once
// `harbrix environments`: every environment of one company, with the uuid each --environment
// flag takes.

#include "cli/tree/environments.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

Status run_environments(platform::Context& context, const GlobalOptions& globals,
                        const cli::Environments& args);

}  // namespace harbrix
