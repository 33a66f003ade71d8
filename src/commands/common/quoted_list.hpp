#pragma once
// A list of words as the user must be able to tell them apart from what a terminal shows.

#include <string>
#include <vector>

namespace harbrix {

// `["a", "b"]` (`[]` when empty): each value quoted, with backslash, quote, tab, carriage
// return, line feed and NUL escaped by a backslash, and every other unprintable character or
// combining mark as \u{hex}, so that a stray control character or a mark that would merge with
// the quote stays visible.
std::string render_quoted_list(const std::vector<std::string>& values);

}  // namespace harbrix
