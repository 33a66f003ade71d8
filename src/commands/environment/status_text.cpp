/*
 * Turns an environment, its allocation figures and its runtime versions into indented text for the
 * terminal. The status text is built as a list of lines, to which a failure explanation or a retry
 * note is added when the state calls for it, and is joined at the end. The write outcome reuses
 * the same status text, so a change to it shows up in both places.
 */
#include "commands/environment/status_text.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "commands/common/failure_explanation.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace environment_status_text {
namespace {

constexpr std::string_view kRetryingPrefix = "Retrying after:";

// Adds lines only for a failed status, or for an applying one whose message starts with the retry
// prefix; other states add nothing.
void append_status_detail(std::vector<Text>& lines, const api::HostingEnvironmentStatusData& status) {
    if (status.status == "failed") {
        FailureExplanationView view;
        view.reason = status.message;
        // The view points into `status` without owning the explanation, so `status` must outlive
        // the rendering below. Null means there is only the message to go on.
        view.explanation = status.explanation ? &*status.explanation : nullptr;
        std::vector<Text> explained = render_failure_explanation(view);
        lines.insert(lines.end(), explained.begin(), explained.end());
    } else if (status.status == "applying" && status.message.starts_with(kRetryingPrefix)) {
        lines.push_back("  Still applying; the platform is retrying.");
        lines.push_back(text::format("  Platform's record: {}", status.message));
    }
}

}  // namespace
}  // namespace environment_status_text

Text render_environment_status(const api::HostingEnvironmentData& environment) {
    using namespace environment_status_text;
    const auto& status = environment.status;
    std::vector<Text> lines;
    lines.push_back(text::format("{} ({})", environment.name, environment.slug));
    lines.push_back(text::format("  uuid       {}", environment.uuid));
    lines.push_back(text::format("  namespace  {}", environment.namespace_));
    lines.push_back(text::format("  cluster    {}", environment.cluster.name));
    // Showing both generations lets a reader see lag: "generation 7 applied 6" means the newest
    // change is not applied yet.
    lines.push_back(text::format("  status     {}  generation {} applied {}", status.status, status.generation,
                                 status.appliedGeneration));
    append_status_detail(lines, status);
    lines.push_back(text::format("  observed   {}", status.observedAt.value_or("never")));
    if (const auto& last = environment.lastReconcile) {
        lines.push_back(text::format("  reconciled {} generation {} at {}", last->status, last->generation,
                                     last->observedAt));
    } else {
        lines.push_back("  reconciled none retained");
    }
    // Without a summary both lines are left out, with no placeholder.
    if (environment.allocationSummary) {
        auto [commits, ceiling] = render_allocation_summary(*environment.allocationSummary);
        lines.push_back(std::move(commits));
        lines.push_back(std::move(ceiling));
    }
    return text::join(lines, "\n");
}

Text render_environment_write_outcome(const WriteOutcome<api::HostingEnvironmentData>& outcome) {
    return write_outcome_text(outcome, render_environment_status);
}

// Turns a ratio into a whole percentage that always fits: 1.256 gives 126.
std::int64_t committed_percentage(double ratio) {
    const double percent = std::round(ratio * 100.0);
    // NaN compares false with everything, so it would slip past both range checks below and reach
    // the cast, which is undefined for it.
    if (std::isnan(percent)) return 0;
    // 2^63 is exact as a double; anything at or past it does not fit.
    constexpr double kTop = 9223372036854775808.0;
    if (percent >= kTop) return std::numeric_limits<std::int64_t>::max();
    // The comparison is strict because -2^63 itself fits. Infinities are caught by these two
    // checks as well.
    if (percent < -kTop) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(percent);
}

// The caller unpacks the pair by position, commitments first and ceilings second. A percentage
// above 100 is printed as it is.
std::pair<Text, Text> render_allocation_summary(const api::HostingAllocationSummaryData& summary) {
    return {text::format("  commits            {} application(s), requests {}m / {}Mi, limits {}m / {}Mi",
                         summary.applicationCount, summary.cpuRequestMillicores, summary.memoryRequestMib,
                         summary.cpuLimitMillicores, summary.memoryLimitMib),
            text::format("  sharing ceiling    CPU {}m at {}% \u00b7 memory {}Mi at {}%",
                         summary.cpuLimitCeilingMillicores, committed_percentage(summary.cpuCommittedRatio),
                         summary.memoryLimitCeilingMib, committed_percentage(summary.memoryCommittedRatio))};
}

// Both versions appear only when they differ, for example "  runtime 8.2 requested, 8.1 serving".
// If they agree or one is missing, a single version is shown. With neither, the result is empty
// and the suffix is dropped too.
std::string render_runtime_line(const std::optional<std::string>& requested,
                                const std::optional<std::string>& serving, std::string_view suffix) {
    if (requested && serving && *requested != *serving) {
        return fmt::format("  runtime {} requested, {} serving{}", *requested, *serving, suffix);
    }
    if (requested) return fmt::format("  runtime {}{}", *requested, suffix);
    if (serving) return fmt::format("  runtime {}{}", *serving, suffix);
    return {};
}

}  // namespace harbrix
