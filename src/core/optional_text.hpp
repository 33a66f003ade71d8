#pragma once
// A value the user typed, read the one way every command reads it: without Unicode white space
// at either end, and blank counts as not given, so `--name "  "` is the same as no --name.

#include <optional>
#include <string>
#include <string_view>

namespace harbrix {

// The trimmed text; nothing when nothing is left.
[[nodiscard]] std::optional<std::string> trim_to_optional_text(std::string_view text);
// The same for a value that may be absent: nothing when absent or blank.
[[nodiscard]] std::optional<std::string> trim_optional_owned_text(
    const std::optional<std::string>& text);

}  // namespace harbrix
