#include "core/utf8.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/controls.hpp"
#include "core/hex.hpp"

namespace harbrix::utf8 {
namespace core_utf8 {
namespace {

// One step through `bytes` (not empty): a well-formed character, or the ill-formed part to
// skip, which ends where a sequence can no longer become a character (at least one byte).
struct Step {
    char32_t value = 0;
    std::size_t length = 0;
    bool valid = false;
    bool cut_short = false;
};

Step step(std::string_view bytes) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1, true, false};
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return {0, 1, false, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= bytes.size()) {
            return {0, i, false, true};
        }
        if ((byte(i) & 0xC0) != 0x80) {
            return {0, i, false, false};
        }
        value = (value << 6) | (byte(i) & 0x3F);
        // Settle overlong forms, surrogates and values past U+10FFFF as early as the second
        // byte, so a cut-short prefix of one is not mistaken for a character still coming.
        if (i == 1) {
            char32_t floor = value << (6 * (length - 2));
            char32_t ceiling = floor | ((1u << (6 * (length - 2))) - 1);
            if (ceiling < minimum || floor > 0x10FFFF || (floor >= 0xD800 && ceiling <= 0xDFFF)) {
                return {0, 1, false, false};
            }
        }
    }
    return {value, length, true, false};
}

}  // namespace
}  // namespace core_utf8

std::optional<CodePoint> decode(std::string_view bytes, bool* cut_short) {
    using namespace core_utf8;
    if (cut_short != nullptr) {
        *cut_short = false;
    }
    if (bytes.empty()) {
        return std::nullopt;
    }
    Step next = step(bytes);
    if (!next.valid) {
        if (cut_short != nullptr) {
            *cut_short = next.cut_short;
        }
        return std::nullopt;
    }
    return CodePoint{next.value, next.length};
}

std::size_t sequence_length(std::string_view bytes) {
    using namespace core_utf8;
    if (bytes.empty()) {
        return 0;
    }
    Step next = step(bytes);
    return next.valid ? next.length : 0;
}

std::size_t last_character_start(std::string_view text) {
    std::size_t start = text.empty() ? 0 : text.size() - 1;
    while (start > 0 && is_continuation_byte(text[start])) --start;
    return start;
}

bool is_valid(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Plain ASCII runs are the common case; step over them eight bytes at a time.
        while (i + 8 <= bytes.size()) {
            std::uint64_t block;
            std::memcpy(&block, p + i, 8);
            if ((block & 0x8080808080808080ULL) != 0) break;
            i += 8;
        }
        if (i >= bytes.size()) break;
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = sequence_length(bytes.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

void append(std::string& text, char32_t code_point) {
    auto put = [&](char32_t value) { text.push_back(static_cast<char>(value)); };
    if (code_point < 0x80) {
        put(code_point);
    } else if (code_point < 0x800) {
        put(0xC0 | (code_point >> 6));
        put(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        put(0xE0 | (code_point >> 12));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    } else {
        put(0xF0 | (code_point >> 18));
        put(0x80 | ((code_point >> 12) & 0x3F));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    }
}

namespace core_utf8 {
namespace {

// A copy with U+FFFD for what is ill-formed: one for each maximal ill-formed part, or one for
// each byte that starts no character.
std::string replace_ill_formed(std::string_view bytes, bool each_byte) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        Step next = step(bytes);
        if (next.valid) {
            text.append(bytes.substr(0, next.length));
            bytes.remove_prefix(next.length);
        } else {
            text += "\xEF\xBF\xBD";
            bytes.remove_prefix(each_byte ? 1 : next.length);
        }
    }
    return text;
}

}  // namespace
}  // namespace core_utf8

std::string decode_lossy(std::string_view bytes) {
    using namespace core_utf8;
    return replace_ill_formed(bytes, false);
}

std::string replace_invalid_bytes(std::string_view bytes) {
    using namespace core_utf8;
    return replace_ill_formed(bytes, true);
}

std::vector<char32_t> code_points(std::string_view bytes) {
    using namespace core_utf8;
    std::vector<char32_t> values;
    while (!bytes.empty()) {
        Step next = step(bytes);
        values.push_back(next.valid ? next.value : U'\uFFFD');
        bytes.remove_prefix(next.valid ? next.length : 1);
    }
    return values;
}

std::size_t count_code_points(std::string_view text) {
    std::size_t count = 0;
    for (char byte : text) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

std::size_t byte_offset_of(std::string_view text, std::size_t index) {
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

bool is_white_space(char32_t code_point) {
    char32_t c = code_point;
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string escape_controls(std::string_view bytes) {
    std::string escaped;
    escaped.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::optional<CodePoint> next = decode(bytes);
        const std::size_t length = next ? next->length : 1;
        switch (next ? control_kind(next->value) : ControlKind::None) {
            case ControlKind::C0:
                if (next->value == '\n') {
                    escaped += "\\n";
                } else if (next->value == '\r') {
                    escaped += "\\r";
                } else if (next->value == '\t') {
                    escaped += "\\t";
                } else {
                    escaped += "\\x";
                    append_hex_byte(escaped, static_cast<std::uint8_t>(next->value));
                }
                break;
            case ControlKind::C1:
                escaped += "\\u00";
                append_hex_byte(escaped, static_cast<std::uint8_t>(next->value));
                break;
            case ControlKind::Bidirectional:
            case ControlKind::None:
                escaped.append(bytes.substr(0, length));
                break;
        }
        bytes.remove_prefix(length);
    }
    return escaped;
}

std::string_view trim_white_space(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        auto next = decode(text.substr(begin));
        if (!next || !is_white_space(next->value)) {
            break;
        }
        begin += next->length;
    }
    std::size_t end = begin;
    for (std::size_t at = begin; at < text.size();) {
        auto next = decode(text.substr(at));
        if (!next) {
            at += 1;
            end = at;
            continue;
        }
        at += next->length;
        if (!is_white_space(next->value)) {
            end = at;
        }
    }
    return text.substr(begin, end - begin);
}

std::string trimmed(std::string_view text) { return std::string(trim_white_space(text)); }

}  // namespace harbrix::utf8
