#pragma once
// `harbrix registry-connections`: carries its subcommand choice. declare_registry_connections
// declares its arguments and subcommands; the top-level table then sets its about text and
// settings. The choice is held in a field `command` (a record with no argument group of its own),
// declared with choice(&X::command).

#include "cli/declare.hpp"

namespace harbrix::cli {

struct RegistryConnections {};

void declare_registry_connections(Declare<RegistryConnections>& command);

}  // namespace harbrix::cli
