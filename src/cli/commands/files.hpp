#pragma once
// `harbrix files`: carries its subcommand choice. The arguments and subcommands are declared in
// declare_files; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Files {};

void declare_files(Declare<Files>& command);

}  // namespace harbrix::cli
