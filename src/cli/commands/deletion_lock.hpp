#pragma once
// `harbrix deletion-lock`: carries a record whose `command` is its subcommand choice.
// declare_deletion_lock declares its arguments and subcommands; the top-level table then sets its
// about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct DeletionLock {};

void declare_deletion_lock(Declare<DeletionLock>& command);

}  // namespace harbrix::cli
