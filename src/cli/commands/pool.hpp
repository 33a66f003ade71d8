#pragma once
// `harbrix pool`: carries a record whose `command` is an optional subcommand choice. The arguments and subcommands are declared in
// declare_pool; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Pool {};

void declare_pool(Declare<Pool>& command);

}  // namespace harbrix::cli
