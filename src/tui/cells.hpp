#pragma once
// A screen's worth of cells and the bytes that turn one into the next.
//
// Screens draw every frame whole into a CellBuffer; render_diff writes only the cells that
// changed since the frame before, so a key press redraws a character, not the screen.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/width.hpp"

namespace harbrix::tui {

enum class Color : std::uint8_t { Default, Red, Green, Yellow };

struct Style {
    bool bold = false;
    Color color = Color::Default;
    bool reverse = false;  // foreground and background swapped, as for a selected row
    friend bool operator==(const Style&, const Style&) = default;
};

struct Cell {
    // One grapheme cluster; empty in the cell that the wide character to its left covers.
    std::string text = " ";
    Style style;
    std::uint8_t width = 1;  // 1, 2, or 0 for a covered cell
    friend bool operator==(const Cell&, const Cell&) = default;
};

class CellBuffer {
  public:
    CellBuffer() = default;
    CellBuffer(std::uint16_t columns, std::uint16_t rows);

    [[nodiscard]] std::uint16_t columns() const { return columns_; }
    [[nodiscard]] std::uint16_t rows() const { return rows_; }
    [[nodiscard]] const Cell& at(std::uint16_t x, std::uint16_t y) const;

    // Writes text from column x of row y, clipped at `limit` columns and at the right edge.
    // Control characters are dropped so that nothing but the text reaches the terminal; a
    // wide character that does not fit whole is not drawn. Returns the columns used.
    std::uint16_t put_text(std::uint16_t x, std::uint16_t y, std::string_view text, Style style,
                           std::uint16_t limit = UINT16_MAX);
    void clear();

    // Row y runs on into row y + 1 as one line of text: the terminal is made to wrap it there
    // itself, so that a copy from the screen (a mouse selection, `tmux capture-pane -J`) gives
    // the line whole. Never for the last row, where a wrap would scroll the screen.
    void set_continues(std::uint16_t y);
    [[nodiscard]] bool continues(std::uint16_t y) const;

    // Each row's text with trailing blanks removed, one line each: for tests and logs.
    [[nodiscard]] std::string plain_text() const;

  private:
    Cell& cell(std::uint16_t x, std::uint16_t y);
    void put_cell(std::uint16_t x, std::uint16_t y, Cell value);

    std::uint16_t columns_ = 0;
    std::uint16_t rows_ = 0;
    std::vector<Cell> cells_;
    std::vector<bool> continues_;
};

// The columns a cluster takes when drawn: 0 for those put_text drops, control characters and
// the bidirectional controls (which would reorder what the terminal shows of a row).
[[nodiscard]] std::size_t drawn_width(const Grapheme& grapheme);

// The bytes from the start of `text` that put_text draws in `columns` columns: up to the end of
// the last cluster drawn, so the rest may be left out without changing what is drawn. Costs what
// fits in the columns, however long the text.
[[nodiscard]] std::size_t fitting_size(std::string_view text, std::size_t columns);

// Where the terminal cursor goes after a frame; hidden when absent.
struct CursorSpot {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    friend bool operator==(const CursorSpot&, const CursorSpot&) = default;
};

// The bytes that change a terminal showing `before` into one showing `after`. When the sizes
// differ, or the rows that run on into the next, or anything in such rows, the screen is
// cleared and drawn whole: a terminal joins two rows only as it wraps the text itself.
[[nodiscard]] std::string render_diff(const CellBuffer& before, const CellBuffer& after);

// The bytes that hide the cursor or show it at a spot.
[[nodiscard]] std::string render_cursor(const std::optional<CursorSpot>& cursor);

}  // namespace harbrix::tui
