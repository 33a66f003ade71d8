#pragma once
// `harbrix storage-class`: carries a record whose `command` is its subcommand choice. The arguments and subcommands are declared in
// declare_storage_class; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct StorageClass {};

void declare_storage_class(Declare<StorageClass>& command);

}  // namespace harbrix::cli
