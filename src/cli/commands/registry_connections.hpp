#pragma once
// `harbrix registry-connections`: carries its subcommand choice. The arguments and subcommands are declared in
// declare_registry_connections; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct RegistryConnections {};

void declare_registry_connections(Declare<RegistryConnections>& command);

}  // namespace harbrix::cli
