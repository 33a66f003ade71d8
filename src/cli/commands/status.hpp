#pragma once
// `harbrix status`: carries nothing. declare_status declares its arguments and subcommands; the
// top-level table then sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Status {};

void declare_status(Declare<Status>& command);

}  // namespace harbrix::cli
