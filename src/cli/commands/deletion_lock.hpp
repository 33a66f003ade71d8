#pragma once
// `harbrix deletion-lock`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_deletion_lock; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct DeletionLock {};

void declare_deletion_lock(Declare<DeletionLock>& command);

}  // namespace harbrix::cli
