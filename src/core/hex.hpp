#pragma once
// Hexadecimal: each byte as two digits, the high nibble first, in the letter case the caller's
// format asks for; read back in either case. The digit reader takes any character, so text
// past ASCII can be handed to it as it stands.

#include <optional>
#include <string>
#include <string_view>

namespace harbrix {

enum class HexCase { Lower, Upper };

// The two digits of `byte`, appended to `out`.
void append_hex_byte(std::string& out, unsigned char byte, HexCase letters = HexCase::Lower);

// Every byte as its two digits: a text twice as long as `bytes`.
[[nodiscard]] std::string hex_encode(std::string_view bytes, HexCase letters = HexCase::Lower);

// The value (0 to 15) of a digit 0-9, a-f or A-F; -1 for every other character.
[[nodiscard]] int hex_digit_value(char32_t c);

// The bytes that pairs of digits in either case stand for; nothing when the text has an odd
// length or holds anything but digits. An empty text is no bytes.
[[nodiscard]] std::optional<std::string> hex_decode(std::string_view digits);

}  // namespace harbrix
