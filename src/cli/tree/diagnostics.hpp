#pragma once
// `harbrix diagnostics`: the platform's own diagnostics. No arguments.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Diagnostics {};

void declare_diagnostics(Command& command);
extern const TopLevelCommand kDiagnosticsCommand;

}  // namespace harbrix::cli
