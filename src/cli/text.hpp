#pragma once
// Text layout helpers of the command line's help: columns and word wrapping.

#include <cstddef>
#include <string_view>
#include <vector>

namespace harbrix::cli {

// The terminal columns a text takes, measured as the terminal screens measure it, so that a
// help text with wide or combining characters wraps where the terminal would end the line.
[[nodiscard]] std::size_t text_columns(std::string_view text);

// One line of text broken at spaces into pieces of at most `width` columns. The spaces at a
// break are dropped and every other space stays, so a line that fits comes back whole. A word
// wider than `width` is never cut: it stands alone on its piece, which is then wider. A line of
// nothing but spaces gives one empty piece.
[[nodiscard]] std::vector<std::string_view> wrap_words(std::string_view line, std::size_t width);

}  // namespace harbrix::cli
