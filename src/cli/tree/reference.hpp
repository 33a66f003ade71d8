#pragma once
// `harbrix reference`: the Markdown command reference. No arguments.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Reference {};

void declare_reference(Command& command);
extern const TopLevelCommand kReferenceCommand;

}  // namespace harbrix::cli
