#pragma once
// The whole command tree: the root `harbrix`, its nine global options and the 48 top-level
// commands with everything declared below them.

#include <memory>

#include "cli/model.hpp"

namespace harbrix::cli {

std::unique_ptr<Command> define_root_command();

}  // namespace harbrix::cli
