#pragma once
// Small text helpers over ASCII: trimming, case, joining. Unicode white space is
// utf8::trim_white_space; Unicode case is lowercase_unicode.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace harbrix {

// Space, tab, line feed, carriage return, form feed and vertical tab.
inline constexpr std::string_view kAsciiWhitespace = " \t\n\r\f\v";
// The white space JSON allows between tokens: space, tab, line feed and carriage return.
inline constexpr std::string_view kJsonWhitespace = " \t\n\r";
// The blanks that pad a line: space and tab.
inline constexpr std::string_view kSpaceAndTab = " \t";

// The text without any of `characters` at its start.
[[nodiscard]] std::string_view trim_leading(std::string_view text, std::string_view characters);

// The text without any of `characters` at its end.
[[nodiscard]] std::string_view trim_trailing(std::string_view text, std::string_view characters);

// The text without any of `characters` at either end.
[[nodiscard]] std::string_view trim(std::string_view text, std::string_view characters);

// The text without ASCII white space (kAsciiWhitespace) at either end.
[[nodiscard]] std::string_view trim_ascii_whitespace(std::string_view text);

// The letter A-Z in lower case; every other character, of any width, as it is.
template <class Character>
[[nodiscard]] constexpr Character lower_ascii_letter(Character c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<Character>(c - 'A' + 'a') : c;
}

// A copy with the letters A-Z in lower case; every other byte, UTF-8 included, as it is.
[[nodiscard]] std::string ascii_lowercase(std::string_view text);

// A copy with the letters a-z in upper case; every other byte as it is.
[[nodiscard]] std::string ascii_uppercase(std::string_view text);

// Whether the two texts are equal when the letters A-Z and a-z count as the same.
[[nodiscard]] bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);

// The lines joined by line feeds, without one after the last.
[[nodiscard]] std::string join_lines(const std::vector<std::string>& lines);

// The items with `separator` between every two of them, empty items included: {"", "v"} joined
// by ", " is ", v".
[[nodiscard]] std::string join_texts(const std::vector<std::string>& items, std::string_view separator);
[[nodiscard]] std::string join_texts(std::span<const std::string_view> items, std::string_view separator);

// The text with a full stop after it, unless it already ends with one: for sentences that end
// with a text the platform wrote, which may bring its own.
[[nodiscard]] std::string with_full_stop(std::string_view text);

}  // namespace harbrix
