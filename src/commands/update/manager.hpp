#pragma once
// The install command of each package manager, and running it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/update/install_kinds.hpp"
#include "platform/io.hpp"

namespace harbrix::update {

// `method` is one of the four package managers.
InstallCommand build_install_command(InstallMethod method, std::string_view package, bool global);

// The program and its arguments joined by single blanks.
std::string format_command_line(std::string_view program, const std::vector<std::string>& args);
std::string format_command_line(const InstallCommand& command);

// Runs the install with our standard input and error, and no time limit. Its standard output is
// relayed to ours, or to our standard error when `stdout_to_stderr` (the JSON answer alone
// goes to standard output). The exit status (128 plus the signal for a child a signal ended),
// or nothing when it could not be started or awaited.
std::optional<int> run_package_manager(platform::Context& context, const InstallCommand& command,
                                       bool stdout_to_stderr);

}  // namespace harbrix::update
