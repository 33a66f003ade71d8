#pragma once
// One start of the harbrix binary for many runs: the binary with support/replay_host_preload.cpp
// preloaded forks a child for each run and runs the program's main in it, so that a run costs
// what the program's own work costs rather than a sanitized binary's start as well. Every
// run_harbrix goes through it (each test process has a host of its own), and so do the forge
// sweep's replays on terminals.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/terminal_run.hpp"

namespace harbrix::testing {

// Starts the run in this test process's host of harbrix (started at the first run), or nothing
// when the run needs a start of its own: a launcher, or a variable the dynamic loader or the
// sanitizers read only as a process starts (LD_*, *SAN_OPTIONS) other than the host's.
std::optional<ProgramStarter> replay_host_for(const RunOptions& options,
                                              const std::vector<std::pair<std::string, std::string>>& environment);

// run_program(harbrix_binary(), args, options) with the run forked by the host where it can be:
// standard output and error on pipes, standard input a pipe with the input (or /dev/null), a
// process group of its own, the same environment, umask, folder and time limit. A run while
// another thread's run holds the host waits for it, or starts on its own, so that the runs a
// test makes at once run at once.
enum class WhileHostIsBusy { StartOnItsOwn, Wait };
RunResult run_on_pipes(const std::vector<std::string>& args, const RunOptions& options,
                       WhileHostIsBusy busy = WhileHostIsBusy::StartOnItsOwn);

}  // namespace harbrix::testing
