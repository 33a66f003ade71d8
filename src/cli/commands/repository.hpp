#pragma once
// `harbrix repository`: carries a record whose `command` is its subcommand choice.
// declare_repository declares its arguments and subcommands; the top-level table then sets its
// about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Repository {};

void declare_repository(Declare<Repository>& command);

}  // namespace harbrix::cli
