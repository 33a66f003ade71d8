#pragma once
// `harbrix completions`: carries a record of arguments. declare_completions declares its arguments
// and subcommands; the top-level table then sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Completions {};

void declare_completions(Declare<Completions>& command);

}  // namespace harbrix::cli
