#pragma once
// `harbrix path-redirects`: carries its subcommand choice. declare_path_redirects declares its
// arguments and subcommands; the top-level table then sets its about text and settings. The choice
// is held in a field `command` (a record with no argument group of its own), declared with
// choice(&X::command).

#include "cli/declare.hpp"

namespace harbrix::cli {

struct PathRedirects {};

void declare_path_redirects(Declare<PathRedirects>& command);

}  // namespace harbrix::cli
