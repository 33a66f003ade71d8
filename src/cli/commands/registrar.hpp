#pragma once
// `harbrix registrar`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_registrar; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Registrar {};

void declare_registrar(Declare<Registrar>& command);

}  // namespace harbrix::cli
