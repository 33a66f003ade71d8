#pragma once
// `harbrix domain`: carries a record whose `command` is its subcommand choice. declare_domain
// declares its arguments and subcommands; the top-level table then sets its about text and
// settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Domain {};

void declare_domain(Declare<Domain>& command);

}  // namespace harbrix::cli
