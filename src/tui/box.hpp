#pragma once
// A box of plain single lines around part of the screen, its title written over the top line.

#include <cstdint>
#include <string_view>

#include "tui/cells.hpp"

namespace harbrix::tui {

// The box spans the frame's width from row `top`, `height` rows high; the title is bold and cut
// to fit between the corners. Nothing is drawn where the box would have no inside edge.
void draw_titled_box(CellBuffer& frame, std::uint16_t top, std::uint16_t height, std::string_view title);

}  // namespace harbrix::tui
