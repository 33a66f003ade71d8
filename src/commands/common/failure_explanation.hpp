#pragma once
// The indented lines that explain why a build, a release or an environment change failed: the
// platform's explanation when it sent one, else its recorded reason, then the stage and the
// reference to quote to support.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/applications/builds.hpp"

namespace harbrix {

// Borrowed from the record that failed; each part may be missing.
struct FailureExplanationView {
    std::optional<std::string_view> reason;
    std::optional<std::string_view> failed_at;
    std::optional<std::string_view> reference;
    const api::HostingFailureExplanationData* explanation = nullptr;
};

inline std::optional<std::string_view> borrow_text(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::string_view(*text);
}

// Empty when nothing usable is there. A reason is shown once: as the recorded reason when no
// explanation came with it, else as the platform's record after the explanation.
std::vector<std::string> render_failure_explanation(const FailureExplanationView& view);

}  // namespace harbrix
