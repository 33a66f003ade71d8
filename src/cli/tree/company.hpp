#pragma once
// `harbrix company`: carries a record whose `command` is its subcommand choice. declare_company
// declares its arguments and subcommands; the top-level table then sets its about text and
// settings.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Company {};

void declare_company(Command& command);

}  // namespace harbrix::cli
