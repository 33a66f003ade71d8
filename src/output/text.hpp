#pragma once
// A text answer as typed pieces, laid out by one printer.
//
// The program's own layout (the words, separators and line feeds a renderer writes) and the
// values it shows (names, messages, paths the API or a file gave) stay apart until the text is
// written. Written to a terminal, a value shows its line feeds, carriage returns, tabs and other
// controls as visible escapes inside its row, so no value can start a row of its own or move
// the cursor; written to a pipe or a file, every byte goes out as it was given. A block is a
// document or log whose line breaks are its content: it keeps them on a terminal too, and
// loses its other controls there as any text does.
//
// Only a string literal becomes layout, so text read from outside can reach an answer only as
// a value or a block:
//
//   Text text = "Tracks:";
//   for (const auto& track : tracks) text += text::format("\n  {:<12} {}", track.name, track.kind);
//   return print_read_answer(context, mode, json, std::move(text));

#include <fmt/format.h>

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace harbrix {

// Where a text goes: a terminal shows values escaped; bytes are the text as it was given.
enum class TextTarget { Terminal, Bytes };

// The program's own text, from a string literal only.
class Layout {
public:
    template <std::size_t N>
    consteval Layout(const char (&literal)[N]) : text_(literal, N - 1) {}  // NOLINT: implicit by design
    [[nodiscard]] constexpr std::string_view view() const { return text_; }

private:
    std::string_view text_;
};

enum class TextAlign { Left, Right };

class Text;
class FailureMessage;
namespace text::detail {
struct Argument;
Text assemble(std::string_view layout, std::vector<Argument> arguments);
}  // namespace text::detail

class Text {
public:
    Text() = default;
    template <std::size_t N>
    consteval Text(const char (&literal)[N]) : head_(literal, N - 1) {}  // NOLINT: implicit by design
    Text(Layout layout) : head_(layout.view()) {}  // NOLINT: implicit by design

    // A value from outside, shown inside the row it is set in.
    [[nodiscard]] static Text value(std::string_view value);
    // A document or log whose line breaks are its content.
    [[nodiscard]] static Text block(std::string_view document);
    // The text padded with spaces to `columns` terminal columns, as it is shown where it goes;
    // a wider text stays whole.
    [[nodiscard]] static Text padded(Text text, std::size_t columns, TextAlign align = TextAlign::Left);
    // The cells of one column of a table, each padded with spaces to the columns of the widest
    // of them as it is shown where it goes, so that the next column starts at one place in
    // every row, on a terminal and on a pipe alike.
    [[nodiscard]] static std::vector<Text> column(std::vector<Text> cells, TextAlign align = TextAlign::Left);

    Text& operator+=(const Text& other);
    friend Text operator+(Text left, const Text& right) {
        left += right;
        return left;
    }

    [[nodiscard]] bool empty() const { return head_.empty() && pieces_.empty(); }

    // The text as it is written to `target`.
    [[nodiscard]] std::string shown(TextTarget target) const;
    // The columns it takes where it goes.
    [[nodiscard]] std::size_t columns(TextTarget target) const;

private:
    // A failure's message (core/failure.hpp) and a text map onto each other piece by piece
    // (output/failure_text.hpp).
    friend FailureMessage failure_message(const Text& text);
    friend Text failure_text(const FailureMessage& message);
    friend Text text::detail::assemble(std::string_view layout, std::vector<text::detail::Argument> arguments);

    // A stretch of a format string's literal.
    [[nodiscard]] static Text own(std::string_view layout);
    // The text padded to columns that differ by where it goes.
    [[nodiscard]] static Text padded(Text text, std::size_t terminal_columns, std::size_t byte_columns,
                                     TextAlign align);

    enum class Kind { Layout, Value, Block, Padded };
    struct Piece {
        Kind kind = Kind::Layout;
        std::string text;
        // A padded piece: what it pads, to how many columns on a terminal and in bytes, on which
        // side.
        std::vector<Piece> inner;
        std::size_t terminal_columns = 0;
        std::size_t byte_columns = 0;
        TextAlign align = TextAlign::Left;
    };

    // Moves a literal the text was made from into its pieces.
    void settle();
    void append_piece(Piece piece);
    static void show(const std::vector<Piece>& pieces, TextTarget target, std::string& out);

    // A text made from a literal holds it here until it is first added to: a literal needs no
    // storage of its own, so such a text can be made when the program is compiled.
    std::string_view head_;
    std::vector<Piece> pieces_;
};

namespace text {
namespace detail {

template <class T>
concept TextLike = std::same_as<std::remove_cvref_t<T>, Text> || std::same_as<std::remove_cvref_t<T>, Layout>;

// Text of any kind that is not ours: it goes in as a value.
template <class T>
concept StringLike = !TextLike<T> && std::convertible_to<const T&, std::string_view>;

// Format options a text argument may carry: an optional '<' or '>' and a width in columns.
constexpr bool is_text_options(std::string_view options) {
    if (!options.empty() && (options[0] == '<' || options[0] == '>')) options.remove_prefix(1);
    for (char c : options) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The one reading of a format layout, for the check when the program is compiled and for
// laying the text out: `stretch(part)` gets the layout's own text in order (a doubled brace as
// one brace, each part a piece of the layout), `field(options)` each replacement field's format
// options ("<24" for "{:<24}", "" for "{}") in between. Only FormatLayout's check can meet a
// malformed layout, as every other reading is of a layout it passed: there a throw stops the
// compilation at the line that names what is wrong.
template <class Stretch, class Field>
constexpr void read_layout(std::string_view layout, Stretch&& stretch, Field&& field) {
    std::size_t from = 0;
    for (std::size_t at = 0; at < layout.size(); ++at) {
        const char c = layout[at];
        if (c != '{' && c != '}') continue;
        if (at + 1 < layout.size() && layout[at + 1] == c) {
            stretch(layout.substr(from, at + 1 - from));
            from = at + 2;
            ++at;
            continue;
        }
        if (c == '}') throw "a lone '}'";
        if (at > from) stretch(layout.substr(from, at - from));
        const std::size_t end = layout.find('}', at);
        if (end == std::string_view::npos) throw "an unclosed field";
        const std::string_view inside = layout.substr(at + 1, end - at - 1);
        if (inside.find('{') != std::string_view::npos) throw "a nested field";
        if (!inside.empty() && inside[0] != ':') throw "a positional or named field";
        field(inside.empty() ? inside : inside.substr(1));
        at = end;
        from = end + 1;
    }
    if (from < layout.size()) stretch(layout.substr(from));
}

}  // namespace detail

// A format string of the program's own: a literal whose replacement fields ("{}", "{:<24}",
// "{:>14}", "{:.1f}") are checked against the arguments when the program is compiled. A text
// argument's field may only pad it ("{:<24}", "{:>14}"): the columns are counted as the text is
// shown where it goes.
template <class... Args>
class FormatLayout {
public:
    template <std::size_t N>
    consteval FormatLayout(const char (&literal)[N]) : text_(literal, N - 1) {  // NOLINT: implicit by design
        constexpr bool text_arguments[] = {false, (detail::TextLike<Args> || detail::StringLike<Args>)...};
        std::size_t field = 0;
        detail::read_layout(text_, [](std::string_view) {}, [&](std::string_view options) {
            if (field >= sizeof...(Args)) throw "more fields than arguments";
            if (text_arguments[field + 1] && !options.empty() && !detail::is_text_options(options)) {
                throw "a text argument's field may only pad it";
            }
            ++field;
        });
        if (field != sizeof...(Args)) throw "fewer fields than arguments";
    }
    [[nodiscard]] constexpr std::string_view view() const { return text_; }

private:
    std::string_view text_;
};

namespace detail {

// One argument of format() as a piece of text: a Text or Layout as it is, text of any kind as a
// value, anything else (numbers, sizes: whatever {fmt} formats) formatted by {fmt} with its
// format options.
struct Argument {
    Text text;
    bool formatted = false;  // its format options were applied already
};

template <class T>
Argument argument(const T& value, std::string_view options) {
    if constexpr (TextLike<T>) {
        return Argument{Text(value)};
    } else if constexpr (StringLike<T>) {
        return Argument{Text::value(std::string_view(value))};
    } else if constexpr (std::same_as<T, char>) {
        return Argument{Text::value(std::string_view(&value, 1))};
    } else {
        const std::string field = options.empty() ? std::string("{}") : fmt::format("{{:{}}}", options);
        return Argument{Text::value(fmt::vformat(field, fmt::make_format_args(value))), true};
    }
}

// The format options of the fields of `layout`, in order ("<24" for "{:<24}", "" for "{}").
std::vector<std::string_view> field_options(std::string_view layout);

// The layout's own stretches and the arguments in order, the unformatted ones padded as their
// format options say.
Text assemble(std::string_view layout, std::vector<Argument> arguments);

}  // namespace detail

// The layout with each field replaced by its argument.
template <class... Args>
Text format(FormatLayout<std::type_identity_t<Args>...> layout, const Args&... args) {
    [[maybe_unused]] const std::vector<std::string_view> options = detail::field_options(layout.view());
    std::vector<detail::Argument> arguments;
    arguments.reserve(sizeof...(Args));
    [[maybe_unused]] std::size_t index = 0;
    (arguments.push_back(detail::argument(args, options[index++])), ...);
    return detail::assemble(layout.view(), std::move(arguments));
}

// The texts with `separator` between each two.
Text join(const std::vector<Text>& texts, Layout separator);

// Values with `separator` between each two.
template <class Range>
    requires(!std::same_as<std::remove_cvref_t<Range>, std::vector<Text>>)
Text join(const Range& values, Layout separator) {
    Text joined;
    bool first = true;
    for (const auto& value : values) {
        if (!first) joined += separator;
        first = false;
        joined += Text::value(std::string_view(value));
    }
    return joined;
}

}  // namespace text

namespace platform {
class OutputStream;
}

// Writes a text answer as the stream shows it: escaped on a terminal, byte for byte elsewhere.
void show_text(platform::OutputStream& stream, const Text& text);

}  // namespace harbrix
