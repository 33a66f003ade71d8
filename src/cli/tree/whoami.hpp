#pragma once
// `harbrix whoami`: the account and capabilities of the current token. No arguments.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Whoami {};

void declare_whoami(Command& command);
extern const TopLevelCommand kWhoamiCommand;

}  // namespace harbrix::cli
