#pragma once
// `harbrix repository`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_repository; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Repository {};

void declare_repository(Declare<Repository>& command);

}  // namespace harbrix::cli
