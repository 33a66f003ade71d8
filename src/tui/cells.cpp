#include "tui/cells.hpp"

#include <fmt/format.h>

#include <string_view>
#include <vector>

#include "core/utf8.hpp"
#include "core/width.hpp"

namespace harbrix::tui {
namespace tui_cells {
namespace {

std::string style_sequence(const Style& style) {
    std::string sequence = "\x1b[0";
    if (style.bold) {
        sequence += ";1";
    }
    switch (style.color) {
        case Color::Default:
            break;
        case Color::Red:
            sequence += ";31";
            break;
        case Color::Green:
            sequence += ";32";
            break;
        case Color::Yellow:
            sequence += ";33";
            break;
    }
    if (style.reverse) {
        sequence += ";7";
    }
    sequence += "m";
    return sequence;
}

// Bytes split at a time per column a row has left: a character of up to four bytes. A piece
// that fills less of the row is followed by the next.
constexpr std::size_t kPieceBytesPerColumn = 4;

// The clusters at the start of a text, split from at most about `size` of its bytes, and how
// many bytes they cover. A cut piece leaves out its last cluster, which may go on past the cut;
// it is empty when the cut falls inside the first cluster.
struct TextPiece {
    std::vector<Grapheme> graphemes;
    std::size_t used = 0;
};

TextPiece next_piece(std::string_view text, std::size_t size) {
    TextPiece piece;
    if (text.size() <= size) {
        piece.graphemes = split_graphemes(text);
        piece.used = text.size();
        return piece;
    }
    // Cut on a character's first byte.
    std::size_t cut = size;
    while (cut > 0 && utf8::is_continuation_byte(text[cut])) {
        --cut;
    }
    if (cut == 0) {
        cut = size;
    }
    piece.graphemes = split_graphemes(text.substr(0, cut));
    if (!piece.graphemes.empty()) {
        piece.graphemes.pop_back();
    }
    if (!piece.graphemes.empty()) {
        const Grapheme& last = piece.graphemes.back();
        piece.used = static_cast<std::size_t>(last.text.data() + last.text.size() - text.data());
    }
    return piece;
}

// How much of a text fits: the columns its drawn clusters take and the bytes up to the end of
// the last of them.
struct Fitted {
    std::size_t columns = 0;
    std::size_t bytes = 0;
};

// Hands `place` each cluster from the start of `text` that takes columns and fits whole in
// `room`, with its width, and stops at the first that does not fit. The text is split a piece
// at a time, so a text far longer than the room costs what the room shows.
template <typename Place>
Fitted walk_fitting(std::string_view text, std::size_t room, Place&& place) {
    Fitted fitted;
    const char* const begin = text.data();
    std::size_t piece_size = kPieceBytesPerColumn * room + kPieceBytesPerColumn;
    while (!text.empty()) {
        TextPiece piece = next_piece(text, piece_size);
        if (piece.graphemes.empty()) {
            // One cluster longer than the piece: look further.
            piece_size *= 2;
            continue;
        }
        for (const Grapheme& grapheme : piece.graphemes) {
            const std::size_t width = drawn_width(grapheme);
            if (width == 0) {
                continue;
            }
            if (fitted.columns + width > room) {
                return fitted;
            }
            place(grapheme, width);
            fitted.columns += width;
            fitted.bytes = static_cast<std::size_t>(grapheme.text.data() + grapheme.text.size() - begin);
        }
        text.remove_prefix(piece.used);
    }
    return fitted;
}

// Row y is one of two that make one line of text.
bool joined(const CellBuffer& frame, std::uint16_t y) {
    return frame.continues(y) || (y > 0 && frame.continues(static_cast<std::uint16_t>(y - 1)));
}

// True when rows were joined differently, or rows joined in `after` changed: then only a
// whole frame has the terminal wrap them again. Frames of the same size.
bool joined_rows_changed(const CellBuffer& before, const CellBuffer& after) {
    for (std::uint16_t y = 0; y < after.rows(); ++y) {
        if (before.continues(y) != after.continues(y)) return true;
        if (!joined(after, y)) continue;
        for (std::uint16_t x = 0; x < after.columns(); ++x) {
            if (!(before.at(x, y) == after.at(x, y))) return true;
        }
    }
    return false;
}

}  // namespace
}  // namespace tui_cells

CellBuffer::CellBuffer(std::uint16_t columns, std::uint16_t rows)
    : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns) * rows), continues_(rows, false) {}

std::size_t drawn_width(const Grapheme& grapheme) {
    using namespace tui_cells;
    // Each of them is a cluster of its own, so its first character tells.
    auto first = utf8::decode(grapheme.text);
    if (grapheme.width <= 0 || (first && is_bidirectional_control(first->value))) {
        return 0;
    }
    return static_cast<std::size_t>(grapheme.width);
}

const Cell& CellBuffer::at(std::uint16_t x, std::uint16_t y) const {
    return cells_[static_cast<std::size_t>(y) * columns_ + x];
}

Cell& CellBuffer::cell(std::uint16_t x, std::uint16_t y) {
    return cells_[static_cast<std::size_t>(y) * columns_ + x];
}

void CellBuffer::put_cell(std::uint16_t x, std::uint16_t y, Cell value) {
    // Overwriting half of a wide character leaves its other half blank.
    if (cell(x, y).width == 0 && x > 0) {
        cell(x - 1, y) = Cell{};
    }
    if (cell(x, y).width == 2 && x + 1 < columns_) {
        cell(x + 1, y) = Cell{};
    }
    bool wide = value.width == 2;
    Style style = value.style;
    cell(x, y) = std::move(value);
    if (wide) {
        if (cell(x + 1, y).width == 2 && x + 2 < columns_) {
            cell(x + 2, y) = Cell{};
        }
        cell(x + 1, y) = Cell{"", style, 0};
    }
}

std::uint16_t CellBuffer::put_text(std::uint16_t x, std::uint16_t y, std::string_view text,
                                   Style style, std::uint16_t limit) {
    if (y >= rows_ || x >= columns_) {
        return 0;
    }
    using namespace tui_cells;
    const std::size_t room = std::min<std::size_t>(columns_, static_cast<std::size_t>(x) + limit) - x;
    std::size_t at = x;
    walk_fitting(text, room, [&](const Grapheme& grapheme, std::size_t width) {
        put_cell(static_cast<std::uint16_t>(at), y, Cell{std::string(grapheme.text), style, static_cast<std::uint8_t>(width)});
        at += width;
    });
    return static_cast<std::uint16_t>(at - x);
}

std::size_t fitting_size(std::string_view text, std::size_t columns) {
    using namespace tui_cells;
    return walk_fitting(text, columns, [](const Grapheme&, std::size_t) {}).bytes;
}

void CellBuffer::clear() {
    std::fill(cells_.begin(), cells_.end(), Cell{});
    std::fill(continues_.begin(), continues_.end(), false);
}

void CellBuffer::set_continues(std::uint16_t y) {
    if (y + 1 < rows_) continues_[y] = true;
}

bool CellBuffer::continues(std::uint16_t y) const { return y < rows_ && continues_[y]; }

std::string CellBuffer::plain_text() const {
    std::string text;
    for (std::uint16_t y = 0; y < rows_; ++y) {
        std::string line;
        for (std::uint16_t x = 0; x < columns_; ++x) {
            line += at(x, y).text;
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line;
        text += '\n';
    }
    return text;
}

std::string render_diff(const CellBuffer& before, const CellBuffer& after) {
    using namespace tui_cells;
    std::string out;
    CellBuffer blank;
    const CellBuffer* base = &before;
    const bool whole =
        before.columns() != after.columns() || before.rows() != after.rows() || joined_rows_changed(before, after);
    if (whole) {
        out += "\x1b[0m\x1b[2J";
        blank = CellBuffer(after.columns(), after.rows());
        base = &blank;
    }
    // Where the terminal's cursor is and which style is on; unknown at the start.
    bool cursor_known = false;
    std::uint16_t cursor_x = 0;
    std::uint16_t cursor_y = 0;
    std::optional<Style> current;
    for (std::uint16_t y = 0; y < after.rows(); ++y) {
        for (std::uint16_t x = 0; x < after.columns(); ++x) {
            const Cell& cell = after.at(x, y);
            // In a whole frame joined rows are written whole, blanks too, so that the terminal
            // wraps between them; unchanged, they are left as the terminal joined them.
            if (cell.width == 0 || (cell == base->at(x, y) && !(whole && joined(after, y)))) {
                continue;
            }
            if (!cursor_known || cursor_x != x || cursor_y != y) {
                out += fmt::format("\x1b[{};{}H", y + 1, x + 1);
            }
            if (!current || *current != cell.style) {
                out += style_sequence(cell.style);
                current = cell.style;
            }
            out += cell.text;
            cursor_x = static_cast<std::uint16_t>(x + cell.width);
            cursor_y = y;
            // At the right edge the terminal holds a pending wrap; do not guess where it is,
            // unless the next row continues this one: the next character wraps onto it.
            cursor_known = cursor_x < after.columns();
            if (!cursor_known && after.continues(y)) {
                cursor_known = true;
                cursor_x = 0;
                cursor_y = static_cast<std::uint16_t>(y + 1);
            }
        }
    }
    if (current && *current != Style{}) {
        out += "\x1b[0m";
    }
    return out;
}

std::string render_cursor(const std::optional<CursorSpot>& cursor) {
    if (!cursor) {
        return "\x1b[?25l";
    }
    return fmt::format("\x1b[{};{}H\x1b[?25h", cursor->y + 1, cursor->x + 1);
}

}  // namespace harbrix::tui
