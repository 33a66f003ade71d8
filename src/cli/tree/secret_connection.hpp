#pragma once
// `harbrix secret-connection`: carries a record whose `command` is its subcommand choice.
// declare_secret_connection declares its arguments and subcommands; the top-level table then sets
// its about text and settings.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct SecretConnection {};

void declare_secret_connection(Command& command);

}  // namespace harbrix::cli
