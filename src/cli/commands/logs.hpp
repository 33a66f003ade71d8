#pragma once
// `harbrix logs`: carries a record whose `command` is its subcommand choice. declare_logs declares
// its arguments and subcommands; the top-level table then sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Logs {};

void declare_logs(Declare<Logs>& command);

}  // namespace harbrix::cli
