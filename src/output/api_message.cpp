/*
 * Makes text from the API fit for one printed line and picks field names out of a list. The
 * cleaning runs in two passes: the first decodes UTF-8 and joins white space, the second cuts,
 * drops control characters and encodes again. Comparing byte counts between the passes shows
 * whether anything was lost.
 */
#include "output/api_message.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <vector>

namespace harbrix {

namespace output_api_message {
namespace {

// The limit of 120 lies below the 200 characters clean_api_message keeps, so an accepted name
// comes through it whole.
bool acceptable_field_name(std::string_view name) {
    if (name.empty() || name.size() > 120) {
        return false;
    }
    for (char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

}  // namespace
}  // namespace output_api_message

std::string clean_api_message(std::string_view text) {
    constexpr std::size_t kMaxCharacters = 200;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());

    // Collapse white space runs; keep the code points of the joined text.
    std::vector<UChar32> joined;
    // Counts the bytes the joined text would take if nothing were dropped.
    std::size_t joined_bytes = 0;
    bool pending_blank = false;
    for (std::int32_t offset = 0; offset < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, offset, length, c);
        // U8_NEXT gives a negative value for malformed bytes; U+FFFD stands in for them and does
        // not count as a loss.
        if (c < 0) {
            c = 0xFFFD;
        }
        if (u_isUWhiteSpace(c)) {
            // Leading white space sets no blank, and a trailing one is never written because no
            // character follows it.
            pending_blank = !joined.empty();
            continue;
        }
        if (pending_blank) {
            joined.push_back(' ');
            joined_bytes += 1;
            pending_blank = false;
        }
        joined.push_back(c);
        joined_bytes += U8_LENGTH(c);
    }

    std::string result;
    // The cut comes before control characters are dropped, so those use up places among the 200.
    std::size_t kept = std::min(joined.size(), kMaxCharacters);
    for (std::size_t i = 0; i < kept; ++i) {
        UChar32 c = joined[i];
        if (c < 32 || (c >= 127 && c <= 159)) {
            continue;
        }
        char buffer[4];
        std::int32_t written = 0;
        U8_APPEND_UNSAFE(buffer, written, c);
        result.append(buffer, static_cast<std::size_t>(written));
    }
    // A text of 250 letters has 250 joined bytes but 200 kept ones, so it gets the mark.
    if (result.size() < joined_bytes) {
        result += "\u2026";
    }
    return result;
}

std::optional<std::string> next_rejected_field_name(std::span<const std::string>& names,
                                                    std::size_t& remaining) {
    using namespace output_api_message;
    if (remaining == 0) {
        return std::nullopt;
    }
    // Each name looked at leaves the span, but only a returned one lowers the count. With "a b"
    // and "id" and one remaining, "id" is returned and both run out.
    while (!names.empty()) {
        const std::string& name = names.front();
        names = names.subspan(1);
        if (acceptable_field_name(name)) {
            --remaining;
            return clean_api_message(name);
        }
    }
    return std::nullopt;
}

}  // namespace harbrix
