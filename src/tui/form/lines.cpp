/*
 * Turns the parts of a form into styled lines and paints them into a cell buffer. The builders
 * append to a FormText in call order, which is the order on screen; the value line of the focused
 * field also records the cursor as a line index and a column. draw_form_text then paints the lines
 * from a scroll offset and turns that cursor into a screen position. Long messages are wrapped
 * before they become lines, while a field's value stays on one line and slides sideways to keep
 * its cursor in view.
 */
#include "tui/form/lines.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/utf8.hpp"
#include "core/width.hpp"

namespace harbrix::tui {
namespace form_lines {
namespace {

constexpr std::string_view kWizardTitle = "Set up a connection to your old host";
// Bytes looked at first per column before a field's cursor: a character of up to four bytes.
constexpr std::size_t kViewBytesPerColumn = 4;
// Plain ASCII, so its size in bytes is also the number of columns it takes.
constexpr std::string_view kValueMark = "  > ";

void add_line(FormText& text, std::string line, Style style = {}) {
    FormLine added;
    added.spans.push_back({std::move(line), style});
    text.lines.push_back(std::move(added));
}

// Fills lines greedily, word by word. At width 10, "hello brave world" gives three lines, since
// "hello brave" would need 5 + 1 + 5 = 11 columns. A run of spaces between words shrinks to one
// space, and to none where the line breaks.
void wrap_one(std::string_view paragraph, std::uint16_t width, std::vector<std::string>& lines) {
    std::string line;
    std::size_t used = 0;
    auto flush = [&] {
        lines.push_back(std::move(line));
        line.clear();
        used = 0;
    };
    std::size_t at = 0;
    // Leading spaces belong to the first line as they are.
    while (at < paragraph.size() && paragraph[at] == ' ') ++at;
    line.assign(paragraph.substr(0, std::min<std::size_t>(at, width)));
    used = line.size();
    while (at < paragraph.size()) {
        std::size_t end = paragraph.find(' ', at);
        if (end == std::string_view::npos) end = paragraph.size();
        std::string_view word = paragraph.substr(at, end - at);
        at = end;
        while (at < paragraph.size() && paragraph[at] == ' ') ++at;
        if (word.empty()) continue;
        std::size_t word_width = text_width(word);
        // No space is added after the kept leading spaces: "  one two" starts with "  ", takes
        // "one" directly, then " two".
        std::size_t gap = used > 0 && !std::all_of(line.begin(), line.end(), [](char c) { return c == ' '; }) ? 1 : 0;
        if (used + gap + word_width <= width) {
            if (gap) line += ' ';
            line += word;
            used += gap + word_width;
            continue;
        }
        if (used > 0) flush();
        // A word wider than the line goes in pieces.
        for (const Grapheme& grapheme : split_graphemes(word)) {
            // At width 4, "abcdefghij" becomes "abcd", "efgh" and "ij", and the next word may
            // still join "ij". The test for a used line lets a character wider than the whole line
            // stand alone, without an empty line before it.
            if (used + static_cast<std::size_t>(grapheme.width) > width && used > 0) flush();
            line += grapheme.text;
            used += static_cast<std::size_t>(grapheme.width);
        }
    }
    // An empty paragraph still takes its line.
    flush();
}


}  // namespace
}  // namespace form_lines

void form_label_line(FormText& text, std::string_view label, bool focused) {
    FormLine line;
    if (focused) {
        line.spans.push_back({"▸ ", Style{}});
        line.spans.push_back({std::string(label), Style{true, Color::Default}});
    } else {
        line.spans.push_back({"  " + std::string(label), Style{}});
    }
    text.lines.push_back(std::move(line));
}

void form_option_lines(FormText& text, const FormChoice& choice) {
    using namespace form_lines;
    for (std::size_t index = 0; index < choice.options.size(); ++index) {
        std::string mark = index == choice.selected ? "(•)" : "( )";
        add_line(text, "  " + mark + " " + choice.options[index].label);
    }
}

void form_value_line(FormText& text, const FormTextField& field, bool focused, std::uint16_t width) {
    using namespace form_lines;
    // The part of the field around its cursor, as much as the line has room for: a frame costs
    // what it shows however long the value.
    const auto room = static_cast<std::uint16_t>(width > kValueMark.size() ? width - kValueMark.size() : 0);
    const FieldView view = view_of_field(field, room);
    if (focused) {
        // The size is the index the value line is about to get, so the cursor must be set before
        // add_line. At width 20 the room is 16 and the view's cursor column at most 15, which puts
        // the cursor no further than column 19, the last one.
        text.cursor = FormCursor{text.lines.size(), static_cast<std::uint16_t>(kValueMark.size() + view.cursor_column)};
    }
    std::string line(kValueMark);
    line += view.text.substr(0, fitting_size(view.text, room));
    add_line(text, std::move(line));
}

// Walks back from the cursor, cluster by cluster, while the text still fits in the room. With
// "hello world!" in 10 columns and the cursor at the end, the room is 9, so the view starts at "lo
// world!" and the cursor stands in column 9. The returned text is a view into the field and lasts
// no longer than the field's text does.
FieldView view_of_field(const FormTextField& field, std::uint16_t columns) {
    using namespace form_lines;
    const std::string_view text(field.text);
    const std::size_t cursor_byte = std::min(cursor_byte_offset(field), text.size());
    // The cursor takes a column of its own, so the text before it gets one column fewer.
    const std::size_t room = columns > 0 ? columns - 1u : 0u;
    // Only the bytes just before the cursor are split; more of them when those do not fill the
    // room (combining marks).
    for (std::size_t window = kViewBytesPerColumn * room + kViewBytesPerColumn;; window *= 2) {
        std::size_t from = cursor_byte > window ? cursor_byte - window : 0;
        // A cut inside a character would give the splitter a broken first character, so the cut
        // moves back to where that character starts.
        while (from > 0 && utf8::is_continuation_byte(text[from])) {
            --from;
        }
        std::vector<Grapheme> before = split_graphemes(text.substr(from, cursor_byte - from));
        // The first cluster of a cut piece may have begun before the cut.
        const std::size_t first = from > 0 && !before.empty() ? 1 : 0;
        std::size_t width = 0;
        std::size_t start = before.size();
        while (start > first && width + drawn_width(before[start - 1]) <= room) {
            width += drawn_width(before[start - 1]);
            --start;
        }
        // The walk used up the piece and stopped at the cut, not for lack of room, so more text
        // may fit: try again with twice the bytes. Once the piece reaches the start of the text,
        // `from` is 0 and the loop ends.
        if (start == first && from > 0) {
            continue;
        }
        // The subtraction works because the clusters are views into `text`, not copies. When not
        // even one cluster fits, the view starts at the cursor itself.
        const std::size_t view_byte =
            start < before.size() ? static_cast<std::size_t>(before[start].text.data() - text.data()) : cursor_byte;
        return FieldView{text.substr(view_byte), static_cast<std::uint16_t>(std::min<std::size_t>(width, 65535))};
    }
}

// Each line break ends a paragraph, even an empty one: "a\n\nb" gives "a", "" and "b", and a break
// at the very end adds an empty last line. Empty text gives one empty line, but width 0 gives
// none.
std::vector<std::string> wrap_paragraphs(std::string_view text, std::uint16_t width) {
    using namespace form_lines;
    std::vector<std::string> lines;
    if (width == 0) return lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        wrap_one(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), width, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// The prefix is taken off the width before wrapping and put back after: with a prefix of 4 columns
// and a width of 30, the message wraps at 26 and later lines start with 4 spaces.
std::vector<std::string> wrap_message(std::string_view prefix, std::string_view message, std::uint16_t width) {
    const std::size_t indent = text_width(prefix);
    // A line too narrow even for the prefix still shows the message's start after it.
    std::vector<std::string> lines =
        wrap_paragraphs(message, static_cast<std::uint16_t>(width > indent ? width - indent : 1));
    if (lines.empty()) lines.emplace_back();
    for (std::size_t index = 0; index < lines.size(); ++index) {
        lines[index].insert(0, index == 0 ? std::string(prefix) : std::string(indent, ' '));
    }
    return lines;
}

void form_error_line(FormText& text, std::string_view message, std::uint16_t width) {
    using namespace form_lines;
    for (std::string& line : wrap_message("  ! ", message, width)) add_line(text, std::move(line), Style{false, Color::Red});
}

void form_plain_line(FormText& text, std::string_view line) {
    using namespace form_lines;
    add_line(text, std::string(line));
}

void form_field_end(FormText& text, const FormErrors& errors, std::uint8_t kind, std::uint16_t width) {
    using namespace form_lines;
    if (auto message = find_field_error(errors, kind)) {
        form_error_line(text, *message, width);
    }
    add_line(text, "");
}

void wizard_header_text(FormText& text, std::string_view step_title,
                        std::optional<std::string_view> note) {
    using namespace form_lines;
    add_line(text, std::string(kWizardTitle), Style{true, Color::Default});
    add_line(text, std::string(step_title));
    if (note) {
        add_line(text, std::string(*note));
    }
    add_line(text, "");
}

// Rows past the end of the text are left as the buffer had them, so clearing the area is up to the
// caller.
std::optional<CursorSpot> draw_form_text(CellBuffer& buffer, ScreenArea area, const FormText& text,
                                         std::size_t scroll) {
    for (std::uint16_t row = 0; row < area.height; ++row) {
        std::size_t index = scroll + row;
        if (index >= text.lines.size()) {
            break;
        }
        std::uint16_t used = 0;
        for (const TextSpan& span : text.lines[index].spans) {
            // Stops before the limit passed below would reach 0; each span starts where the one
            // before it ended.
            if (used >= area.width) {
                break;
            }
            used += buffer.put_text(static_cast<std::uint16_t>(area.x + used),
                                    static_cast<std::uint16_t>(area.y + row), span.text, span.style,
                                    static_cast<std::uint16_t>(area.width - used));
        }
    }
    if (!text.cursor || area.width == 0) {
        return std::nullopt;
    }
    if (text.cursor->line < scroll || text.cursor->line - scroll >= area.height) {
        return std::nullopt;
    }
    // A cursor past the right edge is held in the last column, as on a line too narrow for the
    // value mark. The check for width 0 above keeps the subtraction from going below 0.
    std::uint16_t column = std::min<std::uint16_t>(text.cursor->column, area.width - 1);
    return CursorSpot{static_cast<std::uint16_t>(area.x + column),
                      static_cast<std::uint16_t>(area.y + (text.cursor->line - scroll))};
}

}  // namespace harbrix::tui
