#pragma once
// The indented lines that explain why a build, a release or an environment change failed: the
// platform's explanation when it sent one, else its recorded reason, then the stage and the
// reference to quote to support.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/applications/builds.hpp"
#include "model/applications/releases.hpp"
#include "output/text.hpp"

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
std::vector<Text> render_failure_explanation(const FailureExplanationView& view);

// A build's recorded reason, failed stage, support reference and explanation.
FailureExplanationView make_failure_explanation_view(const api::HostingBuildData& build);

// The command that reads one build's whole log: "harbrix application build-log {environment}
// {application} {build} --company {company}".
std::string format_build_log_command(std::string_view company, std::string_view environment,
                                     std::string_view application, std::string_view build);

// The explanation of a build attempt, then the command that reads its output; empty for a build
// with nothing to explain, which needs no pointer to its log either.
std::vector<Text> describe_build_attempt_output(const api::HostingBuildData& build, std::string_view company,
                                                std::string_view environment, std::string_view application);

// A failed release's explanation, then what its release task printed (only when there was an
// explanation to give). The output is one element, unindented, as the task wrote it.
std::vector<Text> render_release_task_output(const api::HostingReleaseData& release,
                                             std::optional<std::string_view> reference);

// "While {step}, your build printed: {line}"
Text format_build_output_notice(const api::HostingBuildErrorData& error);

}  // namespace harbrix
