#pragma once
// `harbrix secret-connection`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_secret_connection; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct SecretConnection {};

void declare_secret_connection(Declare<SecretConnection>& command);

}  // namespace harbrix::cli
