#pragma once
// `harbrix path-redirects`: carries its subcommand choice. The arguments and subcommands are declared in
// declare_path_redirects; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct PathRedirects {};

void declare_path_redirects(Declare<PathRedirects>& command);

}  // namespace harbrix::cli
