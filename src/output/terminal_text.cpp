#include "output/terminal_text.hpp"

#include <cstdint>

namespace harbrix {
namespace {

// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it is not one.
std::size_t utf8_sequence_length(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    std::uint8_t lead = byte(0);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                           : (lead >> 3) == 0x1E                ? 4
                                                                                : 0;
    if (length == 0 || length > text.size() || (length == 2 && lead < 0xC2)) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string strip_terminal_controls(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        auto lead = static_cast<std::uint8_t>(text[0]);
        std::size_t length = utf8_sequence_length(text);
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
        if (!control) {
            result.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return result;
}

}  // namespace harbrix
