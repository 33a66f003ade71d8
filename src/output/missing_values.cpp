#include "output/missing_values.hpp"

namespace harbrix {

Text join_with_commas_or_none(std::span<const std::string> texts) {
    return texts.empty() ? Text("none") : text::join(texts, ", ");
}

std::string format_optional_text_or_dash(const std::optional<std::string>& text) {
    return text ? *text : std::string(kMissingValueMark);
}

std::string format_optional_integer_or_dash(std::optional<std::int64_t> value) {
    return value ? std::to_string(*value) : std::string(kMissingValueMark);
}

}  // namespace harbrix
