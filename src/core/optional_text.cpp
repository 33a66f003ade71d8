/*
 * Trims text and returns an owned copy, or nothing when it is blank; an absent value ends before
 * the trimming both functions share.
 */
#include "core/optional_text.hpp"

#include "core/utf8.hpp"

namespace harbrix {

std::optional<std::string> trim_to_optional_text(std::string_view text) {
    const std::string_view trimmed = utf8::trim_white_space(text);
    if (trimmed.empty()) return std::nullopt;
    return std::string(trimmed);
}

std::optional<std::string> trim_optional_owned_text(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return trim_to_optional_text(*text);
}

}  // namespace harbrix
