#pragma once
// How many terminal columns text takes: user-perceived characters (grapheme clusters) found
// by ICU, each as wide as terminals draw it (two for East Asian wide characters, emoji and
// flags, none for what only joins or marks the character before it). The terminal screens, the
// command line's help and the answers' columns all lay text out by it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/controls.hpp"

namespace harbrix {

struct Grapheme {
    std::string_view text;  // a view into the text that was split
    int width = 1;          // 0, 1 or 2 columns
};

// Splits valid UTF-8 text into grapheme clusters with their widths. Control characters come
// out as their own clusters of width 0, for the caller to drop; so do the clusters that take
// no column (a zero width space, a mark with nothing before it to join).
[[nodiscard]] std::vector<Grapheme> split_graphemes(std::string_view text);

// How many clusters split_graphemes has handed out on this thread so far. Laying text out is
// the work a screen's frame does, so this count is how tests and benchmarks hold a frame to
// the cost of what it shows.
[[nodiscard]] std::size_t graphemes_split();

// How a C0 or C1 control character (core/controls.hpp) counts: none in text bound for a
// terminal, which drops it or shows it as an escape before the text is measured; one in bytes
// bound for a pipe or a file, where a reader of the bytes finds a character there. A
// bidirectional control takes no column either way.
enum class ControlColumns { None, One };

// The columns the text takes where it goes: each cluster's width, control characters as
// `controls` says, and a byte that starts no character one column (the replacement character a
// terminal or an editor shows for it). Plain ASCII text, which nearly every help text is, is
// counted without ICU.
[[nodiscard]] std::size_t text_width(std::string_view text, ControlColumns controls = ControlColumns::None);

}  // namespace harbrix
