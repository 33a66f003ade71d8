#pragma once
// The fixed line shapes in which forms are drawn, and the drawing of a form's text.
//
// A screen builds its form text line by line with the builders below, then draws it into an
// area of the frame, scrolled so that the focused field stays in view:
//
//   FormText text;
//   wizard_header_text(text, "Step 2: old host limits", note);
//   form_label_line(text, "Connections at once (1-8)", focused);
//   form_value_line(text, field, focused, area.width);
//   form_field_end(text, errors, kind);
//   auto cursor = draw_form_text(frame, area, text, scroll);

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/cells.hpp"
#include "tui/form/choice.hpp"
#include "tui/form/form.hpp"
#include "tui/form/text.hpp"

namespace harbrix::tui {

struct TextSpan {
    std::string text;
    Style style;
};

struct FormLine {
    std::vector<TextSpan> spans;
};

// Where the terminal cursor belongs in a form's text: a line and a column.
struct FormCursor {
    std::size_t line = 0;
    std::uint16_t column = 0;
};

struct FormText {
    std::vector<FormLine> lines;
    std::optional<FormCursor> cursor;  // set by the focused field's value line
};

struct ScreenArea {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
};

// "▸ " and the label in bold when focused, two spaces and the label otherwise.
void form_label_line(FormText& text, std::string_view label, bool focused);
// "  (•) label" for the selected option, "  ( ) label" for the others.
void form_option_lines(FormText& text, const FormChoice& choice);
// "  > " and what a line `width` columns wide shows of the field (view_of_field): the start
// while the cursor fits beside it, else the part before the cursor. When focused, the cursor
// goes on the character it points at.
void form_value_line(FormText& text, const FormTextField& field, bool focused, std::uint16_t width);
// What a one-line field shows in `columns` columns: its text from `text` on (drawing clips it at
// the edge) and the column of its cursor. The start is shown while the cursor fits beside it;
// past that the view follows the cursor, which then stands in the last column. Costs what fits
// in the columns, however long the text.
struct FieldView {
    std::string_view text;
    std::uint16_t cursor_column = 0;
};
[[nodiscard]] FieldView view_of_field(const FormTextField& field, std::uint16_t columns);

// The text's lines wrapped at spaces to `width` columns, leading spaces kept; a word wider than
// the line is cut. Line breaks in the text start new lines.
[[nodiscard]] std::vector<std::string> wrap_paragraphs(std::string_view text, std::uint16_t width);
// A message shown whole on a line of `width` columns after `prefix`: wrapped over the lines it
// needs, those after the first indented as far as the prefix.
[[nodiscard]] std::vector<std::string> wrap_message(std::string_view prefix, std::string_view message,
                                                    std::uint16_t width);

// "  ! " and the message, in red, wrapped to `width` columns.
void form_error_line(FormText& text, std::string_view message, std::uint16_t width);
// A line of plain text as given.
void form_plain_line(FormText& text, std::string_view line);
// What follows the content of every field: its error line when it has one (wrapped to
// `width` columns), then a blank line.
void form_field_end(FormText& text, const FormErrors& errors, std::uint8_t kind, std::uint16_t width);
// The wizard's title in bold, the step title, the note when given, then a blank line.
void wizard_header_text(FormText& text, std::string_view step_title,
                        std::optional<std::string_view> note);

// Draws the lines from `scroll` on into the area, clipped at its width, and returns where the
// cursor goes when the form's cursor line is in view.
std::optional<CursorSpot> draw_form_text(CellBuffer& buffer, ScreenArea area, const FormText& text,
                                         std::size_t scroll);

}  // namespace harbrix::tui
