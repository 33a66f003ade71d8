#pragma once
// `harbrix login`: carries a record of arguments. declare_login declares its arguments and
// subcommands; the top-level table then sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Login {};

void declare_login(Declare<Login>& command);

}  // namespace harbrix::cli
