#pragma once
// `harbrix diagnostics`: carries nothing. The arguments and subcommands are declared in
// declare_diagnostics; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Diagnostics {};

void declare_diagnostics(Declare<Diagnostics>& command);

}  // namespace harbrix::cli
