/*
 * Turns blank text into a failure naming the missing input, so callers receive either non-empty
 * trimmed text or that refusal.
 */
#include "commands/common/trimmed_text.hpp"

#include <fmt/format.h>

#include "core/optional_text.hpp"

namespace harbrix {

Result<std::string> require_trimmed_text(std::string_view text, std::string_view name) {
    if (auto trimmed = trim_to_optional_text(text)) {
        return *trimmed;
    }
    return make_unusable_failure(failure_format("{} is required.", name));
}

}  // namespace harbrix
