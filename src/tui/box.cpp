/*
 * Draws a box across the frame through put_text, writing the title after the top line because
 * later text replaces the cells beneath it.
 */
#include "tui/box.hpp"

#include <string>

namespace harbrix::tui {
namespace tui_box {
namespace {

// Appends whole strings because the line character takes several bytes in UTF-8.
std::string repeat(std::string_view piece, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
}

}  // namespace
}  // namespace tui_box

void draw_titled_box(CellBuffer& frame, std::uint16_t top, std::uint16_t height, std::string_view title) {
    using namespace tui_box;
    const std::uint16_t width = frame.columns();
    // Also keeps `width - 2` and `height - 1` below from going negative.
    if (width < 2 || height < 2) return;
    const Style plain{};
    // Top 2 and height 5 give bottom 6, with sides on rows 3 to 5.
    const auto bottom = static_cast<std::uint16_t>(top + height - 1);
    const auto right = static_cast<std::uint16_t>(width - 1);
    const std::string line = repeat("─", width - 2);
    frame.put_text(0, top, "┌" + line + "┐", plain);
    frame.put_text(1, top, title, Style{true, Color::Default}, static_cast<std::uint16_t>(width - 2));
    for (auto y = static_cast<std::uint16_t>(top + 1); y < bottom; ++y) {
        frame.put_text(0, y, "│", plain);
        frame.put_text(right, y, "│", plain);
    }
    frame.put_text(0, bottom, "└" + line + "┘", plain);
}

}  // namespace harbrix::tui
