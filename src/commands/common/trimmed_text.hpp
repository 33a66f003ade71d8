#pragma once
// Typed text that must hold something once trimmed.

#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace harbrix {

// The trimmed text, or the Unusable failure "{name} is required.".
Result<std::string> require_trimmed_text(std::string_view text, std::string_view name);

}  // namespace harbrix
