#pragma once
// Trimming of ASCII characters. Unicode white space is utf8::trim_white_space.

#include <string_view>

namespace harbrix {

// Space, tab, line feed, carriage return, form feed and vertical tab.
inline constexpr std::string_view kAsciiWhitespace = " \t\n\r\f\v";

// The text without any of `characters` at its start.
[[nodiscard]] std::string_view trim_leading(std::string_view text, std::string_view characters);

// The text without any of `characters` at its end.
[[nodiscard]] std::string_view trim_trailing(std::string_view text, std::string_view characters);

// The text without ASCII white space (kAsciiWhitespace) at either end.
[[nodiscard]] std::string_view trim_ascii_whitespace(std::string_view text);

}  // namespace harbrix
