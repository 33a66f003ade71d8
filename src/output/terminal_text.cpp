#include "output/terminal_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/utf8.hpp"
#include "core/width.hpp"
#include "platform/io.hpp"

namespace harbrix {
namespace output_terminal_text {
namespace {

// How many bytes at the end of `text` start a character whose last bytes are still to come
// (at most three: a character takes four at the most).
std::size_t cut_short_tail(std::string_view text) {
    for (std::size_t start = text.size() - std::min<std::size_t>(text.size(), 3); start < text.size(); ++start) {
        bool cut_short = false;
        if (!utf8::decode(text.substr(start), &cut_short) && cut_short) {
            return text.size() - start;
        }
    }
    return 0;
}

// Marks a value set into the program's layout: two bytes that never occur in UTF-8, the
// value's length in bytes and a colon. The length, not a closing mark, ends it, so a value
// holding any bytes at all (the mark's own included) comes out whole.
constexpr std::string_view kValueMark = "\xFF\xFF";
constexpr std::size_t kLongestLengthDigits = 19;

struct MarkedValue {
    std::string_view value;
    std::size_t marked_length = 0;  // of the mark and the value together
};

// The value marked at the start of `text`, when a whole mark is there.
std::optional<MarkedValue> marked_value_at(std::string_view text) {
    if (!text.starts_with(kValueMark)) return std::nullopt;
    std::size_t at = kValueMark.size();
    std::size_t length = 0;
    const std::size_t digits_start = at;
    while (at < text.size() && at - digits_start < kLongestLengthDigits && text[at] >= '0' && text[at] <= '9') {
        length = length * 10 + static_cast<std::size_t>(text[at] - '0');
        ++at;
    }
    if (at == digits_start || at >= text.size() || text[at] != ':') return std::nullopt;
    ++at;
    if (text.size() - at < length) return std::nullopt;
    return MarkedValue{text.substr(at, length), at + length};
}

// Whether one character's bytes encode a bidirectional control.
bool is_bidirectional_character(std::string_view character) {
    const std::optional<utf8::CodePoint> decoded = utf8::decode(character);
    return decoded && is_bidirectional_control(decoded->value);
}

// The stripping of unmarked text: each control character goes.
void append_stripped(std::string& result, std::string_view text) {
    while (!text.empty()) {
        auto lead = static_cast<std::uint8_t>(text[0]);
        std::size_t length = utf8::sequence_length(text);
        if (length == 0) {
            // A stray byte: 0x80-0x9F would be a C1 control to an 8-bit terminal.
            if (lead >= 0xA0) {
                result.push_back(text[0]);
            }
            text.remove_prefix(1);
            continue;
        }
        bool control = false;
        if (length == 1) {
            control = (lead < 0x20 && lead != '\n' && lead != '\t') || lead == 0x7F;
        } else if (length == 2 && lead == 0xC2) {
            control = static_cast<std::uint8_t>(text[1]) < 0xA0;
        }
        if (!control && !is_bidirectional_character(text.substr(0, length))) {
            result.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
}

// A marked value on a terminal: its control characters as escapes, the rest stripped as any
// text is (stray bytes and the bidirectional controls go).
void append_escaped_value(std::string& result, std::string_view value) {
    append_stripped(result, utf8::escape_controls(value));
}

// Whether a value must be marked: it holds a control character, or a byte a mark is made of.
bool needs_mark(std::string_view value) {
    for (std::size_t at = 0; at < value.size(); ++at) {
        const auto byte = static_cast<std::uint8_t>(value[at]);
        if (byte < 0x20 || byte == 0x7F || byte == 0xFF) return true;
        if (byte == 0xC2 && at + 1 < value.size() && static_cast<std::uint8_t>(value[at + 1]) < 0xA0 &&
            utf8::is_continuation_byte(value[at + 1])) {
            return true;
        }
    }
    return false;
}

// Calls `layout` with each stretch of the program's own text and `marked` with each marked
// value, in order.
template <class Layout, class Marked>
void for_each_piece(std::string_view text, Layout&& layout, Marked&& marked) {
    while (!text.empty()) {
        const std::size_t mark = text.find(kValueMark);
        if (mark == std::string_view::npos) {
            layout(text);
            return;
        }
        auto value = marked_value_at(text.substr(mark));
        // Bytes that only look like a mark start stay with the layout; the search goes on past them.
        const std::size_t layout_end = value ? mark : mark + 1;
        if (layout_end > 0) layout(text.substr(0, layout_end));
        if (value) marked(value->value);
        text.remove_prefix(value ? mark + value->marked_length : layout_end);
    }
}

}  // namespace
}  // namespace output_terminal_text

std::string strip_terminal_controls(std::string_view text) {
    using namespace output_terminal_text;
    std::string result;
    result.reserve(text.size());
    for_each_piece(
        text, [&](std::string_view layout) { append_stripped(result, layout); },
        [&](std::string_view value) { append_escaped_value(result, value); });
    return result;
}

std::string inline_value(std::string_view value) {
    using namespace output_terminal_text;
    if (!needs_mark(value)) return std::string(value);
    return fmt::format("{}{}:{}", kValueMark, value.size(), value);
}

std::string escape_terminal_value(std::string_view value) {
    using namespace output_terminal_text;
    std::string result;
    result.reserve(value.size());
    append_escaped_value(result, value);
    return result;
}

std::string unmarked_text(std::string_view text) {
    using namespace output_terminal_text;
    if (text.find(kValueMark) == std::string_view::npos) return std::string(text);
    std::string bytes;
    bytes.reserve(text.size());
    for_each_piece(
        text, [&](std::string_view layout) { bytes.append(layout); },
        [&](std::string_view value) { bytes.append(value); });
    return bytes;
}

void write_text(platform::OutputStream& stream, std::string_view text) {
    using namespace output_terminal_text;
    if (stream.is_terminal()) {
        stream.write(strip_terminal_controls(text));
    } else if (text.find(kValueMark) == std::string_view::npos) {
        stream.write(text);
    } else {
        stream.write(unmarked_text(text));
    }
}

void TerminalTextRelay::pass(std::string_view piece) {
    using namespace output_terminal_text;
    if (!stream_.is_terminal()) {
        stream_.write(piece);
        return;
    }
    held_.append(piece);
    const std::size_t waiting = cut_short_tail(held_);
    const std::string ready = strip_terminal_controls(std::string_view(held_).substr(0, held_.size() - waiting));
    held_.erase(0, held_.size() - waiting);
    if (!ready.empty()) {
        stream_.write(ready);
    }
}

void TerminalTextRelay::finish() {
    if (held_.empty()) {
        return;
    }
    write_text(stream_, held_);
    held_.clear();
}

}  // namespace harbrix
