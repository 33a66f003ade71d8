#pragma once
// The install command of each package manager, and running it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/update/install_kinds.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"
#include "platform/pipes.hpp"

namespace harbrix::update {

// `method` is one of the four package managers.
InstallCommand build_install_command(InstallMethod method, std::string_view package, bool global);

// The program and its arguments joined by single blanks.
std::string format_command_line(std::string_view program, const std::vector<std::string>& args);
std::string format_command_line(const InstallCommand& command);

struct PackageManagerRun {
    // The exit status (128 plus the signal for a child a signal ended); 1 when it could not be
    // started or awaited.
    int status = 1;
    // The system's words for why its output could not be shown in full. It still ran to its
    // end: stopped halfway, an install might leave a half-changed tree behind.
    std::optional<std::string> output_lost;
};

// Runs the install in tools_folder with our standard input and error, and no time limit. Its
// standard output is relayed to ours, or to our standard error when `stdout_to_stderr` (the
// JSON answer alone goes to standard output). `read` stands in for the system's read of its
// streams when given.
PackageManagerRun run_package_manager(platform::Context& context, const InstallCommand& command,
                                      bool stdout_to_stderr, const platform::StreamReader& read = {});

// Runs the install (run_package_manager) and judges how it ended: an exit status other than 0
// is a Refused failure. When its output could not be shown, the failure says so instead of
// pointing at it, and a success says so on standard error.
Status install_with_package_manager(platform::Context& context, const InstallCommand& command,
                                    bool stdout_to_stderr, const platform::StreamReader& read = {});

}  // namespace harbrix::update
