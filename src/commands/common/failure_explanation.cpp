/*
 * Builds the lines that explain a failed build or release, from the record alone. Both kinds are
 * first reduced to one borrowed view, which a single renderer turns into lines, so they share
 * wording and order. The callers then use an empty result as the sign that there is nothing to
 * explain, and add the log command or the task's output only when some line came back.
 */
#include "commands/common/failure_explanation.hpp"

#include <fmt/format.h>

#include "core/utf8.hpp"

namespace harbrix {
namespace common_failure_explanation {
namespace {

// Present and not blank; then printed trimmed.
std::optional<std::string_view> usable(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    std::string_view trimmed = utf8::trim_white_space(*text);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

// Any owner other than client is worded as the platform, including a value added to the enum
// later.
std::string_view who_acts_next(api::HostingFailureExplanationOwner owner) {
    return owner == api::HostingFailureExplanationOwner::client
               ? "you"
               : "the platform \u2014 this is ours to fix";
}

}  // namespace
}  // namespace common_failure_explanation

std::vector<Text> render_failure_explanation(const FailureExplanationView& view) {
    using namespace common_failure_explanation;
    std::vector<Text> lines;
    const api::HostingFailureExplanationData* explanation = view.explanation;
    const auto reason = usable(view.reason);
    // An explanation gives at least four lines, as its message, cause, owner and retry advice are
    // printed unconditionally; only a missing or blank next action drops its line.
    if (explanation != nullptr) {
        lines.push_back(text::format("  Why: {}", explanation->message));
        lines.push_back(text::format("  Cause: {}", json::wire_word(explanation->cause)));
        lines.push_back(text::format("  Who acts next: {}", who_acts_next(explanation->owner)));
        if (auto next = usable(borrow_text(explanation->nextAction))) {
            lines.push_back(text::format("  What to do: {}", *next));
        }
        lines.push_back(explanation->retryable ? Text("  Retry: a retry can succeed")
                                               : Text("  Retry: a retry will not help"));
    } else if (reason) {
        lines.push_back(text::format("  Recorded reason (the platform's record): {}", *reason));
    }
    if (auto failed_at = usable(view.failed_at)) {
        lines.push_back(text::format("  Failed at: {}", *failed_at));
    }
    // The raw reason waits until after the stage, so the explanation is read first. With an
    // explanation, reason "exit 1" and stage "build", the last lines are "Failed at: build" and
    // "Platform's record: exit 1"; without the explanation, the recorded reason comes before the
    // stage.
    if (explanation != nullptr && reason) {
        lines.push_back(text::format("  Platform's record: {}", *reason));
    }
    if (auto reference = usable(view.reference)) {
        lines.push_back(text::format("  Reference to quote to support: {}", *reference));
    }
    return lines;
}

// The view points into `build` and copies no text, so the build must outlive it; a view made from
// a temporary build would dangle after the statement.
FailureExplanationView make_failure_explanation_view(const api::HostingBuildData& build) {
    return FailureExplanationView{.reason = borrow_text(build.failureReason),
                                  .failed_at = borrow_text(build.failureStage),
                                  .reference = borrow_text(build.correlationId),
                                  .explanation = build.explanation ? &*build.explanation : nullptr};
}

// The company comes first in the parameters but last in the command, as an option. All four are
// string views, so the compiler won't catch a mix-up.
std::string format_build_log_command(std::string_view company, std::string_view environment,
                                     std::string_view application, std::string_view build) {
    return fmt::format("harbrix application build-log {} {} {} --company {}", environment, application, build,
                       company);
}

std::vector<Text> describe_build_attempt_output(const api::HostingBuildData& build, std::string_view company,
                                                std::string_view environment, std::string_view application) {
    std::vector<Text> lines = render_failure_explanation(make_failure_explanation_view(build));
    // One usable field is enough: a build with just a correlationId gives its reference line and
    // then this command.
    if (!lines.empty()) {
        lines.push_back(text::format("  Read this attempt's output: {}",
                                     format_build_log_command(company, environment, application, build.uuid)));
    }
    return lines;
}

// The task's output is a log: its line breaks are its own.
std::vector<Text> render_release_task_output(const api::HostingReleaseData& release,
                                             std::optional<std::string_view> reference) {
    // A release's view has no stage, so no "Failed at" line appears, and the support reference
    // comes from the caller, not from the release.
    std::vector<Text> lines = render_failure_explanation(
        FailureExplanationView{.reason = borrow_text(release.failureReason),
                               .failed_at = std::nullopt,
                               .reference = reference,
                               .explanation = release.explanation ? &*release.explanation : nullptr});
    // Output without any line above it is dropped, so the task's text never stands without a
    // reason or reference to introduce it.
    if (lines.empty() || !release.taskOutput) return lines;
    lines.push_back(Text("  What the release task printed:"));
    // The notice goes before the output, so the reader knows the end is cut off before reading it.
    if (release.taskOutput->truncated) {
        lines.push_back(Text("  This is the beginning of the output: the task printed more than is retained."));
    }
    // Empty output still gets a line, so the heading is not left with nothing under it. Otherwise
    // the whole log is one element, so the vector's size is not the number of lines printed.
    lines.push_back(release.taskOutput->contents.empty() ? Text("  The release task printed nothing.")
                                                         : Text::block(release.taskOutput->contents));
    return lines;
}

Text format_build_output_notice(const api::HostingBuildErrorData& error) {
    return text::format("While {}, your build printed: {}", error.step, error.line);
}

}  // namespace harbrix
