#pragma once
// The top-level rendering of a command's failure.

#include <optional>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "core/failure.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

// The JSON failure document {"status", "message", "errors", "requestId"}, pretty-printed
// without a trailing line feed, or nothing when it cannot be written.
std::optional<std::string> render_failure_json(const CommandFailure& failure);

// Prints the failure once, as the user asked (nothing when it is already reported), and
// returns the process exit status.
//   text: "harbrix: {message}" (+ "\nRequest {id}") and a line feed on standard error;
//   JSON: the failure document and a line feed on standard output.
int render_failure(platform::Context& context, const CommandFailure& failure, bool json);

// The code that carries out one top-level command.
using CommandHandler = Status (*)(platform::Context& context, const cli::Cli& cli);

// Applies the --company rule and the account rule (resolving, and when expired renewing, the
// access once for the run), then routes the command through the table of top-level commands.
// `path` holds the chosen commands, root first. A command whose handler is not part of this
// build fails with an Unusable failure that names it, rather than pretending to succeed.
Status run_command(platform::Context& context, cli::Cli& cli,
                   const std::vector<const cli::Command*>& path);

}  // namespace harbrix
