#pragma once
// How long ago something was observed, for screens that show when a value was last seen.

#include <optional>
#include <string>

#include "clock/timestamp.hpp"

namespace harbrix {

// The observed-at text as stored, or "never" when there is none.
std::string timestamp_text_or_never(const std::optional<std::string>& observed_at);

// "{observed-at} ({age})" with the observed-at text as stored (not reformatted) and the age
// as "42s ago", "5m ago", "3h ago" or "2d ago", truncated; "never" when there is no text. An
// unreadable text, or one later than `now`, reads "age unknown" in place of the age: it never
// fails the screen.
std::string format_timestamp_with_age(const std::optional<std::string>& observed_at,
                                      const OffsetDateTime& now);

}  // namespace harbrix
