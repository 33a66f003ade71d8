#pragma once
// `harbrix realm`: carries a record whose `command` is its subcommand choice. declare_realm
// declares its arguments and subcommands; the top-level table then sets its about text and
// settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Realm {};

void declare_realm(Declare<Realm>& command);

}  // namespace harbrix::cli
