#pragma once
// `harbrix reference`: carries nothing. declare_reference declares its arguments and subcommands;
// the top-level table then sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Reference {};

void declare_reference(Declare<Reference>& command);

}  // namespace harbrix::cli
