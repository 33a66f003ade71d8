#pragma once
// `harbrix whoami`: the account and capabilities of the current token. No arguments.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Whoami {};

void declare_whoami(Declare<Whoami>& command);

}  // namespace harbrix::cli
