#pragma once
// `harbrix reference`: the Markdown command reference. No arguments.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Reference {};

void declare_reference(Declare<Reference>& command);

}  // namespace harbrix::cli
