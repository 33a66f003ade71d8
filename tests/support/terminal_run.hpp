#pragma once
// Runs the built harbrix binary with its standard output and standard error on one
// pseudo-terminal, as a user at a terminal sees it; standard input is /dev/null.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {

struct TerminalRun {
    // Both streams as the terminal received them, line feeds without added carriage returns.
    std::string out;
    int status = -1;
};

// The terminal is `columns` wide; the environment is run_harbrix's sparse one plus `env`
// ("NAME=value" entries), each in place of a default of the same name (PATH, HOME ...).
TerminalRun run_on_terminal(const std::vector<std::string>& args, unsigned short columns = 80,
                            const std::vector<std::string>& env = {});

// Which of the standard streams a run gives the terminal.
enum class OnTerminal {
    Output,           // standard error is captured apart, as when a user redirects the errors
    OutputAndErrors,  // both, as a user at a terminal sees them; `err` stays empty
};

// Runs `program` with its standard output (and, as `on_terminal` says, its standard error) on a
// pseudo-terminal `columns` wide; standard input is `options.input` (or /dev/null). The
// environment is exactly `environment`. A sanitizer report or a run past `options.timeout` fails
// the test, as in run_program.
RunResult run_with_terminal_output(const std::string& program, const std::vector<std::string>& args,
                                   const std::vector<std::pair<std::string, std::string>>& environment,
                                   const RunOptions& options, unsigned short columns,
                                   OnTerminal on_terminal = OnTerminal::Output);

// A program started for run_with_terminal_output by another than posix_spawn (the forge sweep's
// replay host, support/replay_host.hpp).
struct StartedProgram {
    int pid = -1;
    // Its wait status once it has ended: nothing while it runs, or with `wait` once it ends.
    std::function<std::optional<int>(bool wait)> reap;
};
// Starts `command` with `environment` ("NAME=value") in `working_directory` (the caller's own
// when absent) on the descriptors `streams` (standard input, output and error); nothing when it
// could not.
using ProgramStarter = std::function<std::optional<StartedProgram>(
    const std::vector<std::string>& command, const std::vector<std::string>& environment,
    const std::optional<std::string>& working_directory, const int (&streams)[3])>;

// The starter run_with_terminal_output takes by default: posix_spawn, the child reaped by this
// process.
std::optional<StartedProgram> spawn_program(const std::vector<std::string>& command,
                                            const std::vector<std::string>& environment,
                                            const std::optional<std::string>& working_directory,
                                            const int (&streams)[3]);

// run_with_terminal_output with the program started by `start`.
RunResult run_with_terminal_output(const std::string& program, const std::vector<std::string>& args,
                                   const std::vector<std::pair<std::string, std::string>>& environment,
                                   const RunOptions& options, unsigned short columns, OnTerminal on_terminal,
                                   const ProgramStarter& start);

}  // namespace harbrix::testing
