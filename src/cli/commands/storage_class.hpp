#pragma once
// `harbrix storage-class`: carries a record whose `command` is its subcommand choice.
// declare_storage_class declares its arguments and subcommands; the top-level table then sets its
// about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct StorageClass {};

void declare_storage_class(Declare<StorageClass>& command);

}  // namespace harbrix::cli
