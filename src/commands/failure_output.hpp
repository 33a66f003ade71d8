#pragma once
// The top-level rendering of a command's failure.

#include <optional>
#include <string>

#include "core/failure.hpp"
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

}  // namespace harbrix
