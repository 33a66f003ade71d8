#pragma once
// Plain text padded with spaces to a number of terminal columns (core/width.hpp), for the rows
// of a screen, whose cells take each character at the columns it is drawn in. An answer pads
// through its typed text instead (Text::padded, Text::column). Pure functions: none prints.

#include <cstddef>
#include <string>
#include <string_view>

namespace harbrix {

// The text followed by spaces up to `columns` columns; a wider text stays whole.
std::string pad_right(std::string_view text, std::size_t columns);
// Spaces in front up to `columns` columns; a wider text stays whole.
std::string pad_left(std::string_view text, std::size_t columns);

}  // namespace harbrix
