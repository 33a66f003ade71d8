#pragma once
// The command-line parser: process arguments against the command model.

#include <memory>
#include <string>
#include <vector>

#include "cli/help.hpp"
#include "cli/model.hpp"
#include "core/failure.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {

struct ParseOutcome {
    enum class Kind {
        Parsed,        // `matches` holds the parse result of the root
        Help,          // `text` is the help page: standard output, exit status 0
        UsageFailure,  // `text` is the message or the command's help: standard error, exit 2
    };
    Kind kind = Kind::UsageFailure;
    std::unique_ptr<Matches> matches;
    std::string text;
    // A usage failure's `text` typed: what the user typed is a value in it, shown inside its
    // row on a terminal.
    FailureMessage failure;
};

// `args` are the process arguments after the program's own name. `env` supplies the values
// of arguments that declare an environment variable and are absent from the command line.
// Help pages are wrapped to `help_widths`: the help page to `out`, a command's help given as a
// usage failure to `err`.
ParseOutcome parse_arguments(const Command& root, const std::vector<std::string>& args,
                             const platform::Environment& env, HelpWidths help_widths = {});

}  // namespace harbrix::cli
