#pragma once
// `harbrix auth`: carries a record whose `command` is its subcommand choice. declare_auth declares
// its arguments and subcommands; the top-level table then sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Auth {};

void declare_auth(Declare<Auth>& command);

}  // namespace harbrix::cli
