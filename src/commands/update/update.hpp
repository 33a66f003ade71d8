#pragma once
// `harbrix update [--check]`: reports whether a newer release is published and, for a global
// install by npm, pnpm, yarn or bun, installs it with that package manager.

#include "cli/tree/update.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

Status run_update(platform::Context& context, const GlobalOptions& globals,
                  const cli::Update& args);

}  // namespace harbrix
