#pragma once
// `harbrix login`: carries a record of arguments. The arguments and subcommands are declared in
// declare_login; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Login {};

void declare_login(Declare<Login>& command);

}  // namespace harbrix::cli
