#pragma once
// The command line of one run: the global options and the chosen command with its own typed
// record, read from the process arguments against the command tree.

#include <optional>
#include <string>
#include <vector>

#include "cli/model.hpp"
#include "cli/parser.hpp"
#include "core/global_options.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {

// The typed command line from the root's parse result.
struct ParsedLine {
    GlobalOptions globals;
    // The chosen commands, root first; the last is the leaf that runs.
    std::vector<const Command*> path;
    // The leaf's own record.
    ArgsBox args;

    [[nodiscard]] const Command& leaf() const { return *path.back(); }
};

// Extracts the global options from the root and the record of the chosen command, or the usage
// failure of an extraction that found the declarations and the parse result at odds.
Result<ParsedLine> extract_line(const Command& root, const Matches& matches);

// What parsing the process arguments came to.
struct CommandLine {
    // Set when the run ends here: the exit status, with help or the failure already printed.
    std::optional<int> exit_status;
    std::optional<ParsedLine> line;
};

// Parses `args` against `root`: help goes to standard output (exit 0), usage failures and
// extraction failures to standard error (exit 2).
CommandLine read_command_line(platform::Context& context, const Command& root,
                              const std::vector<std::string>& args);

}  // namespace harbrix::cli
