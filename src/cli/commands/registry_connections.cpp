/*
 * Defines declare_registry_connections with an empty body, so calling it declares nothing.
 */
#include "cli/commands/registry_connections.hpp"

namespace harbrix::cli {

void declare_registry_connections(Declare<RegistryConnections>& /*command*/) {}

}  // namespace harbrix::cli
