#pragma once
// `harbrix completions`: carries a record of arguments. The arguments and subcommands are declared in
// declare_completions; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Completions {};

void declare_completions(Declare<Completions>& command);

}  // namespace harbrix::cli
