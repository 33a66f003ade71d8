#pragma once
// The body of the process entry: answers a lone version request, parses the command line,
// runs the command and turns its outcome into the exit status. Nothing else ends the process.

#include <string>
#include <vector>

#include "platform/io.hpp"

namespace harbrix {

// `args` are the process arguments after the program's own name. Returns the exit status.
int run_main(platform::Context& context, const std::vector<std::string>& args);

}  // namespace harbrix
