#pragma once
// `harbrix company`: carries a record whose `command` is its subcommand choice. declare_company
// declares its arguments and subcommands; the top-level table then sets its about text and
// settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Company {};

void declare_company(Declare<Company>& command);

}  // namespace harbrix::cli
