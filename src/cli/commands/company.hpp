#pragma once
// `harbrix company`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_company; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Company {};

void declare_company(Declare<Company>& command);

}  // namespace harbrix::cli
