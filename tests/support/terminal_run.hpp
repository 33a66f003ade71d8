#pragma once
// Runs the built harbrix binary with its standard output and standard error on one
// pseudo-terminal, as a user at a terminal sees it; standard input is /dev/null.

#include <string>
#include <vector>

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

}  // namespace harbrix::testing
