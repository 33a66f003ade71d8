#pragma once
// `harbrix mailbox`: carries a record whose `command` is its subcommand choice. declare_mailbox
// declares its arguments and subcommands; the top-level table then sets its about text and
// settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Mailbox {};

void declare_mailbox(Declare<Mailbox>& command);

}  // namespace harbrix::cli
