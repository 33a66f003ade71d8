#pragma once
// The help pages and usage lines, generated from the command model.

#include <string>
#include <vector>

#include "cli/model.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {

// The arguments a command accepts: its own, then the global ones of its ancestors.
std::vector<const Arg*> visible_args(const Command& command);

// "harbrix contact [OPTIONS] --file <FILE>"
std::string render_usage(const Command& command);

// The -h page (short) or the --help page (long), ending in a line feed. `env` supplies the
// current values of declared environment variables that help may show.
std::string render_help(const Command& command, bool long_form, const platform::Environment& env);

// A usage failure as the parser prints it: the message, the command's usage and a hint.
std::string render_usage_failure(const Command& command, std::string_view message);

}  // namespace harbrix::cli
