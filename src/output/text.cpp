/*
 * Builds text from typed pieces and puts off escaping, stripping and padding until the destination
 * is known. A literal waits in head_ until something is appended, when settle() makes it the first
 * piece; neighbours of one kind then merge. For format strings, assemble() sets the arguments
 * between the layout's stretches. Rendering walks the pieces for a terminal or for bytes, and
 * widths are measured on that rendered result, so padding fits what is shown.
 */
#include "output/text.hpp"

#include <algorithm>

#include "core/width.hpp"
#include "output/terminal_text.hpp"
#include "platform/io.hpp"

namespace harbrix {
namespace output_text {
namespace {

// The columns of text as it is shown where it goes. A terminal's text is stripped or escaped
// already, so only its characters count; the bytes a pipe gets may hold control characters,
// each one character to a reader of the bytes.
std::size_t shown_columns(std::string_view shown, TextTarget target) {
    return text_width(shown, target == TextTarget::Bytes ? ControlColumns::One : ControlColumns::None);
}

}  // namespace
}  // namespace output_text

Text Text::value(std::string_view value) {
    Text text;
    // Empty input adds no piece, so empty() holds and += can skip the text.
    if (!value.empty()) text.pieces_.push_back(Piece{Kind::Value, std::string(value)});
    return text;
}

Text Text::own(std::string_view layout) {
    Text text;
    if (!layout.empty()) text.pieces_.push_back(Piece{Kind::Layout, std::string(layout)});
    return text;
}

Text Text::block(std::string_view document) {
    Text text;
    if (!document.empty()) text.pieces_.push_back(Piece{Kind::Block, std::string(document)});
    return text;
}

Text Text::padded(Text text, std::size_t columns, TextAlign align) {
    return padded(std::move(text), columns, columns, align);
}

Text Text::padded(Text text, std::size_t terminal_columns, std::size_t byte_columns, TextAlign align) {
    // Only pieces_ moves into the padded piece, so a literal still waiting in head_ would be lost
    // without this.
    text.settle();
    Text result;
    result.pieces_.push_back(Piece{Kind::Padded, {}, std::move(text.pieces_), terminal_columns, byte_columns, align});
    return result;
}

std::vector<Text> Text::column(std::vector<Text> cells, TextAlign align) {
    std::size_t terminal_columns = 0;
    std::size_t byte_columns = 0;
    for (const Text& cell : cells) {
        // One cell can have two widths: a value of a single line feed takes two columns on a
        // terminal, as the escape \n, but one in bytes.
        terminal_columns = std::max(terminal_columns, cell.columns(TextTarget::Terminal));
        byte_columns = std::max(byte_columns, cell.columns(TextTarget::Bytes));
    }
    for (Text& cell : cells) cell = padded(std::move(cell), terminal_columns, byte_columns, align);
    return cells;
}

void Text::settle() {
    if (head_.empty()) return;
    const std::string_view head = head_;
    head_ = {};
    std::vector<Piece> rest = std::move(pieces_);
    pieces_.clear();
    pieces_.push_back(Piece{Kind::Layout, std::string(head)});
    // Going through append_piece lets a leading layout piece merge with the literal.
    for (Piece& piece : rest) append_piece(std::move(piece));
}

// Padded pieces never merge, since each has its own widths and alignment and keeps its content in
// inner.
void Text::append_piece(Piece piece) {
    // Neighbours of one kind are shown alike, so they are kept as one.
    if (!pieces_.empty() && pieces_.back().kind == piece.kind && piece.kind != Kind::Padded) {
        pieces_.back().text += piece.text;
        return;
    }
    pieces_.push_back(std::move(piece));
}

Text& Text::operator+=(const Text& other) {
    if (other.empty()) return *this;
    settle();
    // The other text may still hold its literal in head_, which comes before its pieces.
    if (!other.head_.empty()) append_piece(Piece{Kind::Layout, std::string(other.head_)});
    for (const Piece& piece : other.pieces_) append_piece(piece);
    return *this;
}

void Text::show(const std::vector<Piece>& pieces, TextTarget target, std::string& out) {
    using namespace output_text;
    const bool terminal = target == TextTarget::Terminal;
    for (const Piece& piece : pieces) {
        switch (piece.kind) {
            case Kind::Layout:
            case Kind::Block:
                out += terminal ? strip_terminal_controls(piece.text) : piece.text;
                break;
            case Kind::Value:
                out += terminal ? escape_terminal_value(piece.text) : piece.text;
                break;
            case Kind::Padded: {
                std::string inner;
                // The content is rendered on its own first, because its width is known only after
                // escaping or stripping.
                show(piece.inner, target, inner);
                const std::size_t columns = shown_columns(inner, target);
                const std::size_t wanted = terminal ? piece.terminal_columns : piece.byte_columns;
                // Content wider than its column gets no fill; the test also keeps the unsigned
                // subtraction from wrapping.
                const std::size_t fill = columns < wanted ? wanted - columns : 0;
                if (piece.align == TextAlign::Right) out.append(fill, ' ');
                out += inner;
                if (piece.align == TextAlign::Left) out.append(fill, ' ');
                break;
            }
        }
    }
}

std::string Text::shown(TextTarget target) const {
    std::string out;
    // The literal is layout, so a terminal gets it stripped, not escaped.
    if (!head_.empty()) out += target == TextTarget::Terminal ? strip_terminal_controls(head_) : std::string(head_);
    show(pieces_, target, out);
    return out;
}

std::size_t Text::columns(TextTarget target) const {
    return output_text::shown_columns(shown(target), target);
}

namespace text {

Text join(const std::vector<Text>& texts, Layout separator) {
    Text joined;
    // A flag is used rather than joined.empty(), so an empty first text still counts: "" and "a"
    // joined by ", " give ", a".
    bool first = true;
    for (const Text& text : texts) {
        if (!first) joined += separator;
        first = false;
        joined += text;
    }
    return joined;
}

namespace detail {

std::vector<std::string_view> field_options(std::string_view layout) {
    std::vector<std::string_view> options;
    // The collected views point into the layout's characters, so they hold only as long as those
    // do.
    read_layout(layout, [](std::string_view) {}, [&](std::string_view field) { options.push_back(field); });
    return options;
}

Text assemble(std::string_view layout, std::vector<Argument> arguments) {
    Text text;
    std::string stretch;
    std::size_t index = 0;
    read_layout(
        layout, [&](std::string_view part) { stretch += part; },
        [&](std::string_view options) {
            // The layout's own text goes in as layout; only literals reach here.
            if (!stretch.empty()) {
                // Stretches gather until a field or the end, because a doubled brace splits them:
                // "a{{b{}" arrives as "a{" and "b" and goes in as "a{b".
                text += Text::own(stretch);
                stretch.clear();
            }
            // Fields and arguments advance together; FormatLayout has matched their counts at
            // compile time, so the index has no bound check.
            Argument& argument = arguments[index++];
            // Options that {fmt} has applied must not be read again here: ".1f" is not a width.
            if (argument.formatted || options.empty()) {
                text += argument.text;
                return;
            }
            TextAlign align = TextAlign::Left;
            if (options[0] == '<' || options[0] == '>') {
                align = options[0] == '>' ? TextAlign::Right : TextAlign::Left;
                options.remove_prefix(1);
            }
            std::size_t columns = 0;
            // Only digits remain, as FormatLayout checked: ">14" sets Right, then columns goes 1,
            // 14. A bare "<" leaves 0, which pads nothing.
            for (const char digit : options) columns = columns * 10 + static_cast<std::size_t>(digit - '0');
            text += Text::padded(std::move(argument.text), columns, align);
        });
    // Layout after the last field has no field to flush it, so it is added here.
    if (!stretch.empty()) text += Text::own(stretch);
    return text;
}

}  // namespace detail
}  // namespace text

void show_text(platform::OutputStream& stream, const Text& text) {
    stream.write(text.shown(stream.is_terminal() ? TextTarget::Terminal : TextTarget::Bytes));
}

}  // namespace harbrix
