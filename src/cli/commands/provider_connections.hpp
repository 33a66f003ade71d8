#pragma once
// `harbrix provider-connections`: carries a record whose `command` is its subcommand choice.
// declare_provider_connections declares its arguments and subcommands; the top-level table then
// sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct ProviderConnections {};

void declare_provider_connections(Declare<ProviderConnections>& command);

}  // namespace harbrix::cli
