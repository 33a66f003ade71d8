/*
 * Defines declare_provider_connections with an empty body, so calling it declares nothing.
 */
#include "cli/commands/provider_connections.hpp"

namespace harbrix::cli {

void declare_provider_connections(Declare<ProviderConnections>& /*command*/) {}

}  // namespace harbrix::cli
