#pragma once
// Typed text that must hold something once trimmed, and optional text kept as given.

#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace harbrix {

// An owned copy, an empty text included; nothing when absent.
std::optional<std::string> present_owned_text(const std::optional<std::string>& text);
// The trimmed text, or the Unusable failure "{name} is required.".
Result<std::string> require_trimmed_text(std::string_view text, std::string_view name);

}  // namespace harbrix
