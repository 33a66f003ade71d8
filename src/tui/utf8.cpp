/*
 * Decodes, encodes, repairs, counts and trims UTF-8 text held as plain bytes. The decoder is the
 * strict part: valid_utf8 and trim_white_space step through text with it and treat whatever it
 * refuses as a bad byte or as a non-space. Counting and offsets skip decoding and look just for
 * bytes that are not continuation bytes (10xxxxxx), so their results are characters when the text
 * is valid UTF-8, which valid_utf8 produces.
 */
#include "tui/utf8.hpp"

#include <unicode/uchar.h>

namespace harbrix::tui {

// Returns nothing for empty, malformed or incomplete input; `cut_short` tells the last case apart.
// E2 82 sets it, since one more byte could complete the character, while E2 41 does not.
std::optional<Utf8Char> decode_utf8_char(std::string_view bytes, bool* cut_short) {
    if (cut_short != nullptr) {
        *cut_short = false;
    }
    if (bytes.empty()) {
        return std::nullopt;
    }
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) {
        return Utf8Char{lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // C0 and C1 could only start overlong two-byte forms, and F5 and up would pass U+10FFFF, so
    // neither is accepted as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= bytes.size()) {
            if (cut_short != nullptr) {
                *cut_short = true;
            }
            return std::nullopt;
        }
        if ((byte(i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        value = (value << 6) | (byte(i) & 0x3F);
        // Settle overlong forms, surrogates and values past U+10FFFF as early as the second
        // byte, so a cut-short prefix of one is not mistaken for a character still coming.
        if (i == 1) {
            // floor and ceiling are the lowest and highest values the missing bytes can still
            // give. ED A0 gives 0x360, so D800 to D83F: all surrogates, refused without a third
            // byte. E0 80 reaches at most 3F, below the 0x800 minimum.
            char32_t floor = value << (6 * (length - 2));
            char32_t ceiling = floor | ((1u << (6 * (length - 2))) - 1);
            if (ceiling < minimum || floor > 0x10FFFF || (floor >= 0xD800 && ceiling <= 0xDFFF)) {
                if (cut_short != nullptr) {
                    *cut_short = false;
                }
                return std::nullopt;
            }
        }
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    return Utf8Char{value, length};
}

// Expects a Unicode scalar value, as neither surrogates nor the upper limit are checked here.
// U+20AC, for example, becomes E2 82 AC.
void append_utf8(std::string& text, char32_t ch) {
    auto put = [&](unsigned value) { text.push_back(static_cast<char>(value)); };
    if (ch < 0x80) {
        put(ch);
    } else if (ch < 0x800) {
        put(0xC0 | (ch >> 6));
        put(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        put(0xE0 | (ch >> 12));
        put(0x80 | ((ch >> 6) & 0x3F));
        put(0x80 | (ch & 0x3F));
    } else {
        put(0xF0 | (ch >> 18));
        put(0x80 | ((ch >> 12) & 0x3F));
        put(0x80 | ((ch >> 6) & 0x3F));
        put(0x80 | (ch & 0x3F));
    }
}

std::string valid_utf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        auto ch = decode_utf8_char(bytes.substr(at));
        if (ch) {
            text.append(bytes.substr(at, ch->length));
            at += ch->length;
        } else {
            append_utf8(text, 0xFFFD);
            // Moves on by a single byte, so a good character right after a broken one is kept: E2
            // 82 41 becomes two U+FFFD and then "A".
            at += 1;
        }
    }
    return text;
}

std::size_t count_chars(std::string_view text) {
    std::size_t count = 0;
    for (char byte : text) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

// `index` counts from 0; one at or past the number of characters gives the text's size, a usable
// end position. In "aéb" index 2 gives 3 and index 3 gives 4.
std::size_t byte_offset_of_char(std::string_view text, std::size_t index) {
    std::size_t seen = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            if (seen == index) {
                return at;
            }
            ++seen;
        }
    }
    return text.size();
}

std::string_view trim_white_space(std::string_view text) {
    auto is_space_at = [&](std::size_t at, std::size_t& length) {
        auto ch = decode_utf8_char(text.substr(at));
        if (!ch) {
            return false;
        }
        length = ch->length;
        return u_isUWhiteSpace(static_cast<UChar32>(ch->value)) != 0;
    };
    std::size_t length = 0;
    while (!text.empty() && is_space_at(0, length)) {
        text.remove_prefix(length);
    }
    while (!text.empty()) {
        // Step back to the start of the last character.
        std::size_t start = text.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
            --start;
        }
        // The character must reach exactly to the end: a space followed by a stray 80 decodes as a
        // space of length 1, but a byte remains after it, so trimming stops.
        if (!is_space_at(start, length) || start + length != text.size()) {
            break;
        }
        text.remove_suffix(length);
    }
    return text;
}

}  // namespace harbrix::tui
