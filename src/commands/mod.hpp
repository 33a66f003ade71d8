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

// Runs the chosen command. The --company rule speaks first; a command whose handler is not part
// of this build then fails with an Unusable failure that names it, before any access is
// resolved; then the account rule applies (resolving, and when expired renewing, the access once
// for the run), and the leaf's declared handler runs with its own record.
Status run_command(platform::Context& context, cli::ParsedLine& line);

}  // namespace harbrix
