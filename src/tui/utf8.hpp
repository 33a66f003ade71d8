#pragma once
// UTF-8 helpers for editing text by characters (Unicode scalar values) rather than bytes.
// Text from outside may be malformed; nothing here reads past the end or trusts a lead byte.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace harbrix::tui {

struct Utf8Char {
    char32_t value = 0;
    std::size_t length = 0;  // in bytes
};

// The well-formed character at the start of `bytes`, or nothing when the bytes there are
// malformed or cut short; `cut_short` tells a character still arriving from a broken one.
std::optional<Utf8Char> decode_utf8_char(std::string_view bytes, bool* cut_short = nullptr);

void append_utf8(std::string& text, char32_t ch);

// A copy in which every malformed byte sequence is replaced by U+FFFD.
[[nodiscard]] std::string valid_utf8(std::string_view bytes);

// Characters in a valid UTF-8 text.
[[nodiscard]] std::size_t count_chars(std::string_view text);
// The byte offset of character `index` (clamped to the end) in a valid UTF-8 text.
[[nodiscard]] std::size_t byte_offset_of_char(std::string_view text, std::size_t index);

// The text without Unicode white space at either end.
[[nodiscard]] std::string_view trim_white_space(std::string_view text);

}  // namespace harbrix::tui
