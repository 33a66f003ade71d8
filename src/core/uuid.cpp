#include "core/uuid.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "core/hex.hpp"
#include "core/utf8.hpp"
#include "platform/file_steps.hpp"
#include "platform/private_files.hpp"
#include "platform/random.hpp"

namespace harbrix {
namespace core_uuid {
namespace {

bool decode_digits(std::string_view digits, Uuid& uuid) {
    const auto bytes = hex_decode(digits);
    if (!bytes || bytes->size() != uuid.bytes.size()) return false;
    std::copy(bytes->begin(), bytes->end(), uuid.bytes.begin());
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
        } else if (hex_digit_value(byte) < 0) {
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
}  // namespace core_uuid

std::optional<Uuid> Uuid::parse(std::string_view text, std::string* reason, bool quote_found) {
    using namespace core_uuid;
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

std::string Uuid::to_string() const {
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        append_hex_byte(out, bytes[i]);
    }
    return out;
}

Result<Uuid> random_uuid_v4(std::string_view purpose) {
    Uuid uuid;
    auto* bytes = reinterpret_cast<char*>(uuid.bytes.data());
    if (int error = platform::fill_random_bytes(bytes, uuid.bytes.size()); error != 0) {
        return make_unusable_failure(failure_format("random bytes for {} could not be drawn: {}",
                                                 purpose, platform::system_error_text(error)));
    }
    // The version (4) in the high nibble of byte 6, the RFC 4122 variant (10xx) in byte 8.
    uuid.bytes[6] = static_cast<std::uint8_t>((uuid.bytes[6] & 0x0F) | 0x40);
    uuid.bytes[8] = static_cast<std::uint8_t>((uuid.bytes[8] & 0x3F) | 0x80);
    return uuid;
}

}  // namespace harbrix
