/*
 * Turns bytes into pairs of hex digits and back. hex_encode leaves each byte to append_hex_byte,
 * and hex_decode reads each digit through hex_digit_value.
 */
#include "core/hex.hpp"

namespace harbrix {

void append_hex_byte(std::string& out, unsigned char byte, HexCase letters) {
    const std::string_view digits =
        letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // For 0xAF the shift gives 10 and the mask 15, so the text gets "af" or "AF".
    out += digits[byte >> 4U];
    out += digits[byte & 0x0FU];
}

std::string hex_encode(std::string_view bytes, HexCase letters) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (char byte : bytes) append_hex_byte(text, static_cast<unsigned char>(byte), letters);
    return text;
}

int hex_digit_value(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a') + 10;
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A') + 10;
    return -1;
}

std::optional<std::string> hex_decode(std::string_view digits) {
    // With an even length, digits[i + 1] below stays in range.
    if (digits.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        // The cast keeps a byte past ASCII at 128 to 255, which is no digit.
        const int high = hex_digit_value(static_cast<unsigned char>(digits[i]));
        const int low = hex_digit_value(static_cast<unsigned char>(digits[i + 1]));
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

}  // namespace harbrix
