#pragma once
// `harbrix email`: carries a record whose `command` is its subcommand choice. declare_email
// declares its arguments and subcommands; the top-level table then sets its about text and
// settings.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Email {};

void declare_email(Command& command);

}  // namespace harbrix::cli
