#include "output/terminal_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "core/controls.hpp"
#include "core/utf8.hpp"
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

// The stripping of text: each control character goes but line feed and tab, which lay the
// text out, and so does each stray byte in the C1 range.
void append_stripped(std::string& result, std::string_view text) {
    while (!text.empty()) {
        const std::optional<utf8::CodePoint> next = utf8::decode(text);
        if (!next) {
            if (!is_c1_byte(static_cast<unsigned char>(text[0]))) result.push_back(text[0]);
            text.remove_prefix(1);
            continue;
        }
        const bool kept = control_kind(next->value) == ControlKind::None || next->value == '\n' || next->value == '\t';
        if (kept) result.append(text.substr(0, next->length));
        text.remove_prefix(next->length);
    }
}

// A value on a terminal: its control characters as escapes, the rest stripped as any text is
// (stray bytes and the bidirectional controls go).
void append_escaped_value(std::string& result, std::string_view value) {
    append_stripped(result, utf8::escape_controls(value));
}

}  // namespace
}  // namespace output_terminal_text

std::string strip_terminal_controls(std::string_view text) {
    using namespace output_terminal_text;
    std::string result;
    result.reserve(text.size());
    append_stripped(result, text);
    return result;
}

std::string escape_terminal_value(std::string_view value) {
    using namespace output_terminal_text;
    std::string result;
    result.reserve(value.size());
    append_escaped_value(result, value);
    return result;
}

void write_text(platform::OutputStream& stream, std::string_view text) {
    stream.write(stream.is_terminal() ? strip_terminal_controls(text) : std::string(text));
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
