#pragma once
// A failure's message and typed text map onto each other: a handler words a failure with
// text::format as it words an answer, so a value from outside set in it stays a value, and the
// failure is shown through the same printer as an answer.
//
//   return make_refused_failure(text::format("Environment {} holds no application.", name));

#include "core/failure.hpp"
#include "output/text.hpp"

namespace harbrix {

// The text as the bytes a pipe gets, with its values and blocks marked.
[[nodiscard]] FailureMessage failure_message(const Text& text);
// The message as text: the program's own words as layout, its values and blocks as such.
[[nodiscard]] Text failure_text(const FailureMessage& message);

[[nodiscard]] CommandFailure make_unusable_failure(const Text& message);
[[nodiscard]] CommandFailure make_refused_failure(const Text& message);
[[nodiscard]] CommandFailure make_reported_failure(ExitKind kind, const Text& message);

// A failure's message as text, for a failure worded inside another.
[[nodiscard]] Text failure_message_text(const CommandFailure& failure);
// A failure's message, then "\nRequest {id}" when it carries one, as text.
[[nodiscard]] Text failure_display_text(const CommandFailure& failure);

}  // namespace harbrix
