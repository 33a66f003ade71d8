#pragma once
// UTF-8, strictly: no overlong forms, no surrogates, nothing past U+10FFFF. Text from outside
// may be malformed; nothing here reads past the end or trusts a lead byte.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harbrix::utf8 {

struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;  // in bytes
};

// The well-formed character at the start of `bytes`, or nothing when the bytes there are
// malformed or cut short; `cut_short` tells a character still arriving from a broken one.
[[nodiscard]] std::optional<CodePoint> decode(std::string_view bytes, bool* cut_short = nullptr);

// Whether the byte continues a character (10xxxxxx) rather than starting one.
[[nodiscard]] constexpr bool is_continuation_byte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

// Where the last character of `text` starts: the last byte that is not a continuation byte,
// or 0. Removing from there drops exactly one character of a valid text.
[[nodiscard]] std::size_t last_character_start(std::string_view text);

// The length of the well-formed character at the start of `bytes`, or 0.
[[nodiscard]] std::size_t sequence_length(std::string_view bytes);

[[nodiscard]] bool is_valid(std::string_view bytes);

void append(std::string& text, char32_t code_point);

// A copy in which each maximal ill-formed part (the longest start of a sequence that could
// have become a character, or else one byte) is replaced by one U+FFFD.
[[nodiscard]] std::string decode_lossy(std::string_view bytes);

// A copy in which every byte that does not start a well-formed character is replaced by U+FFFD.
[[nodiscard]] std::string replace_invalid_bytes(std::string_view bytes);

// The characters in order, U+FFFD for every byte that does not start a well-formed one.
[[nodiscard]] std::vector<char32_t> code_points(std::string_view bytes);

// A copy in which each C0 and C1 control character (core/controls.hpp) shows as an escape, so
// that a value quoted inside a line of text keeps to that line and moves no cursor: "\n", "\r"
// and "\t", "\x1b" for the other C0 controls and DEL, "\u009b" for the C1 controls. Every other
// byte stays as it is, a backslash, the bidirectional controls and bytes that are not UTF-8
// included.
[[nodiscard]] std::string escape_controls(std::string_view bytes);

// Characters in a valid UTF-8 text.
[[nodiscard]] std::size_t count_code_points(std::string_view text);

// The byte offset of character `index` (clamped to the end) in a valid UTF-8 text.
[[nodiscard]] std::size_t byte_offset_of(std::string_view text, std::size_t index);

// Whether the character has the Unicode White_Space property.
[[nodiscard]] bool is_white_space(char32_t code_point);

// The text without Unicode white space at either end (inner white space stays). Bytes that
// are not UTF-8 are never white space.
[[nodiscard]] std::string_view trim_white_space(std::string_view text);
// An owned copy of trim_white_space(text).
[[nodiscard]] std::string trimmed(std::string_view text);

}  // namespace harbrix::utf8
