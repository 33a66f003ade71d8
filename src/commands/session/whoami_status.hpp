#pragma once
// Where a person stands: `status` reads only local state, `whoami` asks the API.

#include "cli/tree/status.hpp"
#include "cli/tree/whoami.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

Status run_status(platform::Context& context, const GlobalOptions& globals,
                  const cli::Status& args);
Status run_whoami(platform::Context& context, const GlobalOptions& globals,
                  const cli::Whoami& args);

}  // namespace harbrix
