#pragma once
// `harbrix application`: carries a record whose `command` is its subcommand choice.
// declare_application declares its arguments and subcommands; the top-level table then sets its
// about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Application {};

void declare_application(Declare<Application>& command);

}  // namespace harbrix::cli
