#pragma once
// Runs the built harbrix binary with its standard output and standard error on one
// pseudo-terminal, as a user at a terminal sees it; standard input is /dev/null.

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

}  // namespace harbrix::testing
