#pragma once
// How many terminal columns text takes: user-perceived characters (grapheme clusters) found
// by ICU, each one or two columns wide by its East Asian width. The terminal screens and the
// command line's help both lay text out by it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace harbrix {

struct Grapheme {
    std::string_view text;  // a view into the text that was split
    int width = 1;          // 1 or 2 columns
};

// Splits valid UTF-8 text into grapheme clusters with their widths. Control characters come
// out as their own clusters of width 0, for the caller to drop.
[[nodiscard]] std::vector<Grapheme> split_graphemes(std::string_view text);

// How many clusters split_graphemes has handed out on this thread so far. Laying text out is
// the work a screen's frame does, so this count is how tests and benchmarks hold a frame to
// the cost of what it shows.
[[nodiscard]] std::size_t graphemes_split();

// The characters that set or end a direction of text (U+061C, U+200E and U+200F, U+202A to
// U+202E, U+2066 to U+2069): shown to a terminal, one could reorder what a row shows, so the
// answers' text and the screens' cells both leave them out.
[[nodiscard]] constexpr bool is_bidirectional_control(char32_t ch) {
    return ch == 0x061C || ch == 0x200E || ch == 0x200F || (ch >= 0x202A && ch <= 0x202E) ||
           (ch >= 0x2066 && ch <= 0x2069);
}

// The columns the text takes on a terminal (control characters take none). Plain ASCII text,
// which nearly every help text is, is counted without ICU.
[[nodiscard]] std::size_t text_width(std::string_view text);

}  // namespace harbrix
