#pragma once
// `harbrix realm`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_realm; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Realm {};

void declare_realm(Declare<Realm>& command);

}  // namespace harbrix::cli
