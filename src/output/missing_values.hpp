#pragma once
// The text of a value that may be missing. Pure functions: none prints.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "output/text.hpp"

namespace harbrix {

// The mark of a missing value.
inline constexpr std::string_view kMissingValueMark = "\u2014";

// "none" for an empty list, else the texts joined by ", ", each a value.
Text join_with_commas_or_none(std::span<const std::string> texts);

// The text, or "—" when absent (an empty text stays empty).
std::string format_optional_text_or_dash(const std::optional<std::string>& text);

// The decimal text, or "—" when absent.
std::string format_optional_integer_or_dash(std::optional<std::int64_t> value);

}  // namespace harbrix
