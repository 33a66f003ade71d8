#pragma once
// Small text helpers of the command line: UTF-8 checks, display forms, trimming and wrapping.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harbrix::cli {

[[nodiscard]] bool is_valid_utf8(std::string_view bytes);

// The bytes as display text: every byte sequence that is not UTF-8 becomes U+FFFD.
[[nodiscard]] std::string lossy_utf8(std::string_view bytes);

// Whether the code point has the Unicode White_Space property.
[[nodiscard]] bool is_unicode_white_space(char32_t code_point);

// The text without leading and trailing Unicode white space (inner white space stays).
// Bytes that are not UTF-8 are never white space.
[[nodiscard]] std::string_view trim_unicode_white_space(std::string_view text);

// The Unicode scalar values of a UTF-8 text, in order (U+FFFD for a byte that is not UTF-8).
[[nodiscard]] std::vector<char32_t> text_to_chars(std::string_view text);

// The terminal columns a text takes, counted as one per code point: the texts this is used on
// are our own help texts, which hold no wide or combining characters.
[[nodiscard]] std::size_t text_columns(std::string_view text);

// One line of text broken at spaces into pieces of at most `width` columns. The spaces at a
// break are dropped and every other space stays, so a line that fits comes back whole. A word
// wider than `width` is never cut: it stands alone on its piece, which is then wider. A line of
// nothing but spaces gives one empty piece.
[[nodiscard]] std::vector<std::string_view> wrap_words(std::string_view line, std::size_t width);

}  // namespace harbrix::cli
