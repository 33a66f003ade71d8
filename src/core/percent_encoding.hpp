#pragma once
// Percent-encoding: a byte written as "%" and two upper-case hex digits. Each caller names the
// bytes it leaves as they are (its unreserved set, which differs between a path segment, a form
// and a URL's parts); every other byte is escaped, so a character past ASCII becomes one
// escape per UTF-8 byte. Forms add one convention both ways: a space travels as "+".

#include <string>
#include <string_view>

namespace harbrix {

enum class SpaceAsPlus : bool { No, Yes };

// The escape of one byte, "%XX", appended to `out`.
void append_percent_escape(std::string& out, unsigned char byte);

// `bytes` appended to `out`, each byte for which `left_alone(byte)` is false written as its
// escape; with SpaceAsPlus::Yes a space that is not left alone is written "+".
template <class LeftAlone>
void append_percent_encoded(std::string& out, std::string_view bytes, LeftAlone left_alone,
                            SpaceAsPlus space = SpaceAsPlus::No) {
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (left_alone(byte)) {
            out += c;
        } else if (c == ' ' && space == SpaceAsPlus::Yes) {
            out += '+';
        } else {
            append_percent_escape(out, byte);
        }
    }
}

// Each "%" followed by two hex digits in either case as the byte they stand for; any other "%"
// stays as it is. With SpaceAsPlus::Yes a "+" reads as a space. The result is bytes, which
// need not be UTF-8.
[[nodiscard]] std::string percent_decode(std::string_view text, SpaceAsPlus space = SpaceAsPlus::No);

}  // namespace harbrix
