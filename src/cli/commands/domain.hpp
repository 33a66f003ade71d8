#pragma once
// `harbrix domain`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_domain; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Domain {};

void declare_domain(Declare<Domain>& command);

}  // namespace harbrix::cli
