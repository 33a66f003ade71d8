#pragma once
// The start every `platform` handler shares: the run's API client, built before the handler
// looks at its own arguments, so a missing credential is the first thing reported. Platform
// paths are not company-scoped: no company scope is resolved, and the few subcommands that
// accept the global --company read the option itself as a filter.

#include "api/client/api_client.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

Result<ApiClient> open_platform_client(platform::Context& context, const GlobalOptions& globals);

}  // namespace harbrix
