#pragma once
// `harbrix provider-connections`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_provider_connections; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct ProviderConnections {};

void declare_provider_connections(Declare<ProviderConnections>& command);

}  // namespace harbrix::cli
