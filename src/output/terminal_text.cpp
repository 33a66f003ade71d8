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

// Whether one character's bytes encode a bidirectional control.
bool is_bidirectional_character(std::string_view character) {
    const std::optional<utf8::CodePoint> decoded = utf8::decode(character);
    return decoded && is_bidirectional_control(decoded->value);
}

// The stripping of text: each control character goes.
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
