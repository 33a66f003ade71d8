#pragma once
// `harbrix diagnostics`: carries nothing. declare_diagnostics declares its arguments and
// subcommands; the top-level table then sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Diagnostics {};

void declare_diagnostics(Declare<Diagnostics>& command);

}  // namespace harbrix::cli
