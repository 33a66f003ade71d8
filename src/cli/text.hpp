#pragma once
// Text layout helpers of the command line's help: columns and word wrapping.

#include <cstddef>
#include <string_view>
#include <vector>

namespace harbrix::cli {

// The terminal columns a text takes, counted as one per code point: the texts this is used on
// are our own help texts, which hold no wide or combining characters.
[[nodiscard]] std::size_t text_columns(std::string_view text);

// One line of text broken at spaces into pieces of at most `width` columns. The spaces at a
// break are dropped and every other space stays, so a line that fits comes back whole. A word
// wider than `width` is never cut: it stands alone on its piece, which is then wider. A line of
// nothing but spaces gives one empty piece.
[[nodiscard]] std::vector<std::string_view> wrap_words(std::string_view line, std::size_t width);

}  // namespace harbrix::cli
