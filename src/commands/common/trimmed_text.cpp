#include "commands/common/trimmed_text.hpp"

#include <fmt/format.h>

#include "core/utf8.hpp"

namespace harbrix {

std::optional<std::string> trim_to_optional_text(std::string_view text) {
    std::string_view trimmed = utf8::trim_white_space(text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    return std::string(trimmed);
}

std::optional<std::string> trim_optional_owned_text(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    return trim_to_optional_text(*text);
}

std::optional<std::string> present_owned_text(const std::optional<std::string>& text) {
    return text;
}

Result<std::string> require_trimmed_text(std::string_view text, std::string_view name) {
    if (auto trimmed = trim_to_optional_text(text)) {
        return *trimmed;
    }
    return make_unusable_failure(fmt::format("{} is required.", name));
}

}  // namespace harbrix
