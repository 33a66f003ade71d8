#include <fmt/format.h>

#include <algorithm>

#include "core/utf8.hpp"
#include "json/record.hpp"

namespace harbrix::json {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool decode_digits(std::string_view digits, Uuid& uuid) {
    for (std::size_t i = 0; i < 16; ++i) {
        int high = hex_digit(digits[2 * i]);
        int low = hex_digit(digits[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        uuid.bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

// Says why a text is no UUID, in the words people know from the usual UUID parsers.
std::string explain(std::string_view input, bool quote_found) {
    std::string_view body = input;
    std::size_t offset = 0;
    bool simple = true;
    if (body.size() >= 2 && body.front() == '{' && body.back() == '}') {
        body = body.substr(1, body.size() - 2);
        offset = 1;
        simple = false;
    } else if (body.substr(0, 9) == "urn:uuid:") {
        body.remove_prefix(9);
        offset = 9;
        simple = false;
    }
    std::size_t hyphens = 0;
    std::size_t bounds[4] = {};
    std::size_t index = 0;
    while (index < body.size()) {
        auto byte = static_cast<unsigned char>(body[index]);
        if (byte >= 0x80) {
            // Name the whole character, counted in characters as the user sees it.
            std::size_t length = std::max<std::size_t>(utf8::sequence_length(body.substr(index)), 1);
            if (!quote_found) return fmt::format("invalid character at {}", index + offset + 1);
            return fmt::format("invalid character: found `{}` at {}", body.substr(index, length),
                               index + offset + 1);
        }
        if (byte == '-') {
            if (hyphens < 4) bounds[hyphens] = index;
            ++hyphens;
        } else if (hex_digit(static_cast<char>(byte)) < 0) {
            if (!quote_found) return fmt::format("invalid character at {}", index + offset + 1);
            return fmt::format("invalid character: found `{}` at {}", static_cast<char>(byte),
                               index + offset + 1);
        }
        ++index;
    }
    if (hyphens == 0 && simple) {
        return fmt::format("invalid length: expected length 32 for simple format, found {}",
                           input.size());
    }
    if (hyphens != 4) return fmt::format("invalid group count: expected 5, found {}", hyphens + 1);
    constexpr std::size_t lengths[5] = {8, 4, 4, 4, 12};
    std::size_t group_start = 0;
    for (std::size_t group = 0; group < 4; ++group) {
        std::size_t length = bounds[group] - group_start;
        if (length != lengths[group]) {
            return fmt::format("invalid group length in group {}: expected {}, found {}", group,
                               lengths[group], length);
        }
        group_start = bounds[group] + 1;
    }
    return fmt::format("invalid group length in group 4: expected 12, found {}",
                       body.size() - group_start);
}

}  // namespace

std::optional<Uuid> Uuid::parse(std::string_view text, std::string* reason, bool quote_found) {
    Uuid uuid;
    std::string_view hyphenated;
    if (text.size() == 32) {
        if (decode_digits(text, uuid)) return uuid;
    } else {
        if (text.size() == 36) {
            hyphenated = text;
        } else if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
            hyphenated = text.substr(1, 36);
        } else if (text.size() == 45 && text.substr(0, 9) == "urn:uuid:") {
            hyphenated = text.substr(9);
        }
        if (!hyphenated.empty() && hyphenated[8] == '-' && hyphenated[13] == '-' &&
            hyphenated[18] == '-' && hyphenated[23] == '-') {
            std::string digits;
            digits.reserve(32);
            for (char c : hyphenated) {
                if (c != '-') digits += c;
            }
            if (digits.size() == 32 && decode_digits(digits, uuid)) return uuid;
        }
    }
    if (reason != nullptr) *reason = explain(text, quote_found);
    return std::nullopt;
}

std::string Uuid::text() const {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += hex[bytes[i] >> 4];
        out += hex[bytes[i] & 0x0F];
    }
    return out;
}

}  // namespace harbrix::json
