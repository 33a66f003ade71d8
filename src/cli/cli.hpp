#pragma once
// The root command `harbrix`, its nine global options and the typed command line `Cli`.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/tree/all.hpp"
#include "cli/model.hpp"
#include "cli/parser.hpp"
#include "core/api_access.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {

// The parsed command line. Handlers read it by reference for the rest of the run.
struct Cli {
    std::optional<std::string> api_url;
    std::optional<std::string> token;
    std::optional<std::filesystem::path> token_file;
    bool token_stdin = false;
    std::optional<std::string> company;
    std::optional<std::string> profile;
    bool json = false;
    bool dry_run = false;
    bool confirm = false;
    CliCommand command;
    // No option fills it: the dispatcher stores the access it resolved (and renewed) once, and
    // every handler of the run reuses it.
    std::optional<ApiAccess> resolved_access;
};

// The whole command tree: the root, its global options and the 48 top-level commands with
// everything declared below them.
std::unique_ptr<Command> define_root_command();

// Adds the 48 top-level commands, in their order, to the root's command choice.
void define_top_level_commands(ChoiceDecl<CliCommand>& choice);

// The typed command line from the root's parse result, or the usage failure of an extraction
// that found the declarations and the parse result at odds.
Result<Cli> extract_cli(const Command& root, const Matches& matches);

// What parsing the process arguments came to.
struct CommandLine {
    // Set when the run ends here: the exit status, with help or the failure already printed.
    std::optional<int> exit_status;
    std::optional<Cli> cli;
    // The chosen commands, root first, for the dispatcher's per-command facts.
    std::vector<const Command*> path;
};

// Parses `args` against `root`: help goes to standard output (exit 0), usage failures and
// extraction failures to standard error (exit 2).
CommandLine read_command_line(platform::Context& context, const Command& root,
                              const std::vector<std::string>& args);

}  // namespace harbrix::cli
