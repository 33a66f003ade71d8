#pragma once
// `harbrix email`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_email; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Email {};

void declare_email(Declare<Email>& command);

}  // namespace harbrix::cli
