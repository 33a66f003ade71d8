/*
 * Turns an optional reason into text that is certain to hold something, or into a failure.
 */
#include "commands/platform/reason_text.hpp"

#include <utility>

#include "core/optional_text.hpp"

namespace harbrix {

Result<std::string> require_reason_text(const std::optional<std::string>& reason) {
    // An absent reason becomes an empty string, so absent and blank input share one refusal.
    std::optional<std::string> trimmed = trim_to_optional_text(reason.value_or(std::string()));
    if (!trimmed) return make_unusable_failure("This needs a reason: pass --reason <TEXT>.");
    return std::move(*trimmed);
}

}  // namespace harbrix
