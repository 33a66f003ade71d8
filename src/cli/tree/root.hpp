#pragma once
// The whole command tree: the root `harbrix`, its nine global options and the 48 top-level
// commands with everything declared below them.

#include <memory>
#include <string>
#include <vector>

#include "cli/model.hpp"

namespace harbrix::cli {

std::unique_ptr<Command> define_root_command();

// The tree as far as these arguments can reach it, for the parse of one command line: the root
// and all 48 top-level commands with their about texts and settings, but only the top-level
// commands whose name is one of the words declared below that. A command line can only reach
// a command it names, so it parses, and its help and usage failures read, exactly as against
// the whole tree; a start then builds a few dozen commands instead of hundreds.
std::unique_ptr<Command> define_root_command_on_demand(const std::vector<std::string>& args);

}  // namespace harbrix::cli
