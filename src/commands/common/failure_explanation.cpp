#include "commands/common/failure_explanation.hpp"

#include <fmt/format.h>

#include "core/utf8.hpp"

namespace harbrix {
namespace {

// Present and not blank; then printed trimmed.
std::optional<std::string_view> usable(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    std::string_view trimmed = utf8::trim_white_space(*text);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

std::string_view who_acts_next(api::HostingFailureExplanationOwner owner) {
    return owner == api::HostingFailureExplanationOwner::client
               ? "you"
               : "the platform \u2014 this is ours to fix";
}

}  // namespace

std::vector<std::string> render_failure_explanation(const FailureExplanationView& view) {
    std::vector<std::string> lines;
    const api::HostingFailureExplanationData* explanation = view.explanation;
    const auto reason = usable(view.reason);
    if (explanation != nullptr) {
        lines.push_back(fmt::format("  Why: {}", explanation->message));
        lines.push_back(fmt::format("  Cause: {}", json::wire_word(explanation->cause)));
        lines.push_back(fmt::format("  Who acts next: {}", who_acts_next(explanation->owner)));
        if (auto next = usable(borrow_text(explanation->nextAction))) {
            lines.push_back(fmt::format("  What to do: {}", *next));
        }
        lines.push_back(fmt::format("  Retry: {}", explanation->retryable ? "a retry can succeed"
                                                                          : "a retry will not help"));
    } else if (reason) {
        lines.push_back(fmt::format("  Recorded reason (the platform's record): {}", *reason));
    }
    if (auto failed_at = usable(view.failed_at)) {
        lines.push_back(fmt::format("  Failed at: {}", *failed_at));
    }
    if (explanation != nullptr && reason) {
        lines.push_back(fmt::format("  Platform's record: {}", *reason));
    }
    if (auto reference = usable(view.reference)) {
        lines.push_back(fmt::format("  Reference to quote to support: {}", *reference));
    }
    return lines;
}

}  // namespace harbrix
