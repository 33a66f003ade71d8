#pragma once
// `harbrix environments`: carries nothing. The arguments and subcommands are declared in
// declare_environments; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Environments {};

void declare_environments(Declare<Environments>& command);

}  // namespace harbrix::cli
