#pragma once
// `harbrix registrar`: carries a record whose `command` is its subcommand choice.
// declare_registrar declares its arguments and subcommands; the top-level table then sets its
// about text and settings.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Registrar {};

void declare_registrar(Command& command);

}  // namespace harbrix::cli
