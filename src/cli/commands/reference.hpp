#pragma once
// `harbrix reference`: carries nothing. The arguments and subcommands are declared in
// declare_reference; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Reference {};

void declare_reference(Declare<Reference>& command);

}  // namespace harbrix::cli
