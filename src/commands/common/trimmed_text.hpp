#pragma once
// Typed text trimmed of Unicode white space, where blank means not given.

#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace harbrix {

// The text without leading and trailing Unicode white space; nothing when nothing is left.
std::optional<std::string> trim_to_optional_text(std::string_view text);
std::optional<std::string> trim_optional_owned_text(const std::optional<std::string>& text);
// An owned copy, an empty text included; nothing when absent.
std::optional<std::string> present_owned_text(const std::optional<std::string>& text);
// The trimmed text, or the Unusable failure "{name} is required.".
Result<std::string> require_trimmed_text(std::string_view text, std::string_view name);

}  // namespace harbrix
