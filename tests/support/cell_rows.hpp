#pragma once
// What a drawn screen shows on one row, for tests that compare screens as text.

#include <cstdint>
#include <string>

#include "tui/cells.hpp"

namespace harbrix::testing {

// Row `y` of the frame as text, without its trailing blanks.
inline std::string frame_row(const tui::CellBuffer& frame, std::uint16_t y) {
    std::string text;
    for (std::uint16_t x = 0; x < frame.columns(); ++x) text += frame.at(x, y).text;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace harbrix::testing
