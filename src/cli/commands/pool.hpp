#pragma once
// `harbrix pool`: carries a record whose `command` is an optional subcommand choice. declare_pool
// declares its arguments and subcommands; the top-level table then sets its about text and
// settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Pool {};

void declare_pool(Declare<Pool>& command);

}  // namespace harbrix::cli
