#pragma once
// Text padded with spaces to a number of characters. Pure functions: none prints.

#include <cstddef>
#include <string>
#include <string_view>

namespace harbrix {

// The text followed by spaces up to `width` characters; a longer text stays whole.
std::string pad_right(std::string_view text, std::size_t width);
// Spaces in front up to `width` characters; a longer text stays whole.
std::string pad_left(std::string_view text, std::size_t width);

}  // namespace harbrix
