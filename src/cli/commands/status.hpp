#pragma once
// `harbrix status`: carries nothing. The arguments and subcommands are declared in
// declare_status; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Status {};

void declare_status(Declare<Status>& command);

}  // namespace harbrix::cli
