#pragma once
// `harbrix application`: carries a record whose `command` is its subcommand choice.
// declare_application declares its arguments and subcommands; the top-level table then sets its
// about text and settings.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Application {};

void declare_application(Command& command);

}  // namespace harbrix::cli
