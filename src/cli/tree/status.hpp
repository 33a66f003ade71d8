#pragma once
// `harbrix status`: the profile and API the credential points at. No arguments.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Status {};

void declare_status(Command& command);
extern const TopLevelCommand kStatusCommand;

}  // namespace harbrix::cli
