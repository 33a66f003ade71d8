#pragma once
// `harbrix mailbox`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_mailbox; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Mailbox {};

void declare_mailbox(Declare<Mailbox>& command);

}  // namespace harbrix::cli
