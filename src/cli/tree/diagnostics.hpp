#pragma once
// `harbrix diagnostics`: the platform's own diagnostics. No arguments.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Diagnostics {};

void declare_diagnostics(Declare<Diagnostics>& command);

}  // namespace harbrix::cli
