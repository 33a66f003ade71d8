/*
 * Encodes bytes through one shared routine that takes the alphabet and the padding choice, and
 * decodes the standard padded form alone. Text from the URL-safe encoder is therefore refused when
 * it holds "-" or "_" or its length is not a multiple of four.
 */
#include "core/base64.hpp"

#include <fmt/format.h>

namespace harbrix {
namespace core_base64 {
namespace {

std::string base64_with(std::string_view bytes, std::string_view alphabet, bool pad) {
    std::string text;
    // Rounds up to whole groups of four: 4 bytes reserve 8 characters, of which the unpadded form
    // uses 6.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t at = 0;
    for (; at + 3 <= bytes.size(); at += 3) {
        // Unsigned first, since a negative char would spoil the shifts and the index.
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        const auto c = static_cast<unsigned char>(bytes[at + 2]);
        text += alphabet[a >> 2];
        text += alphabet[((a & 0x03) << 4) | (b >> 4)];
        text += alphabet[((b & 0x0f) << 2) | (c >> 6)];
        text += alphabet[c & 0x3f];
    }
    const std::size_t rest = bytes.size() - at;
    // One byte fills two symbols, the second with four zero bits at its end: 0x4D gives 19 and 16,
    // so "TQ==".
    if (rest == 1) {
        const auto a = static_cast<unsigned char>(bytes[at]);
        text += alphabet[a >> 2];
        text += alphabet[(a & 0x03) << 4];
        if (pad) text += "==";
    } else if (rest == 2) {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        text += alphabet[a >> 2];
        text += alphabet[((a & 0x03) << 4) | (b >> 4)];
        text += alphabet[(b & 0x0f) << 2];
        if (pad) text += '=';
    }
    return text;
}

}  // namespace
}  // namespace core_base64

std::string base64_padded(std::string_view bytes) {
    using namespace core_base64;
    return base64_with(bytes, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", true);
}

std::string base64url_unpadded(std::string_view bytes) {
    using namespace core_base64;
    return base64_with(bytes, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", false);
}

namespace core_base64 {
namespace {

int base64_value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Lets a check refuse in one return statement; the reason is written only on refusal and may be
// null.
std::optional<std::string> refuse(std::string* reason, std::string why) {
    if (reason != nullptr) *reason = std::move(why);
    return std::nullopt;
}

}  // namespace
}  // namespace core_base64

std::optional<std::string> decode_base64_padded(std::string_view text, std::string* reason) {
    using namespace core_base64;
    if (text.size() % 4 != 0) return refuse(reason, fmt::format("its length {} is not a multiple of 4", text.size()));
    std::size_t fill = 0;
    // The length check above ensures at least four characters here, so size() - 2 is in range.
    if (!text.empty() && text.back() == '=') fill = (text[text.size() - 2] == '=') ? 2 : 1;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        // Only the last group may be filled; an earlier "=" reaches base64_value and is refused,
        // as in "TQ==TQ==" at offset 2.
        const std::size_t filled = last ? fill : 0;
        unsigned value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const char c = text[at + i];
            if (i >= 4 - filled) continue;
            const int digit = base64_value(c);
            if (digit < 0) {
                return refuse(reason, c == '=' ? fmt::format("misplaced padding at offset {}", at + i)
                                               : fmt::format("invalid symbol at offset {}", at + i));
            }
            // The four symbols land at bits 18, 12, 6 and 0; filled places stay zero.
            value |= static_cast<unsigned>(digit) << (18 - 6 * i);
        }
        bytes += static_cast<char>((value >> 16) & 0xff);
        if (filled < 2) bytes += static_cast<char>((value >> 8) & 0xff);
        if (filled < 1) bytes += static_cast<char>(value & 0xff);
        // Canonical form: the bits the fill stands in for are zero.
        const unsigned spare = filled == 2 ? (value & 0xffff) : filled == 1 ? (value & 0xff) : 0;
        // "TR==" would give the same byte as "TQ==", but R leaves 0x1000 in the low 16 bits, so it
        // is refused at offset 1.
        if (spare != 0) return refuse(reason, fmt::format("non-canonical trailing bits at offset {}", at + 3 - filled));
    }
    return bytes;
}

}  // namespace harbrix
