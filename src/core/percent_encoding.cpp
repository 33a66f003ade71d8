/*
 * Writes a byte as an escape and reads escapes back, both through the hex helpers.
 */
#include "core/percent_encoding.hpp"

#include "core/hex.hpp"

namespace harbrix {

void append_percent_escape(std::string& out, unsigned char byte) {
    out += '%';
    append_hex_byte(out, byte, HexCase::Upper);
}

std::string percent_decode(std::string_view text, SpaceAsPlus space) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A "%" with fewer than two characters after it falls through and is kept.
        if (c == '%' && i + 2 < text.size()) {
            const int high = hex_digit_value(static_cast<unsigned char>(text[i + 1]));
            const int low = hex_digit_value(static_cast<unsigned char>(text[i + 2]));
            if (high >= 0 && low >= 0) {
                bytes += static_cast<char>(high * 16 + low);
                i += 2;
                // Skipping the line below keeps an escaped plus, "%2B", a plus even when "+" reads
                // as a space.
                continue;
            }
        }
        bytes += c == '+' && space == SpaceAsPlus::Yes ? ' ' : c;
    }
    return bytes;
}

}  // namespace harbrix
