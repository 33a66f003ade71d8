#pragma once
// `harbrix auth`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_auth; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Auth {};

void declare_auth(Declare<Auth>& command);

}  // namespace harbrix::cli
