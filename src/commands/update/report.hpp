#pragma once
// The update command's answer: its report in text or JSON, and whether it ends as a success,
// refused (exit status 1) or unusable (exit status 2).

#include <optional>
#include <string>

#include "core/result.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"

namespace harbrix::update {

enum class UpdateAction {
    Check,     // only compared
    Describe,  // a dry run that names the command
    Run,       // the package manager was run
};

struct UpdateReport {
    // This copy's version, or after a run the version the installed launcher reported.
    std::string current;
    // Absent when the registry did not answer.
    std::optional<std::string> latest;
    // Absent when the registry gave no version to compare.
    std::optional<bool> upToDate;
    std::string target;
    std::string installMethod;
    std::string scope;
    std::optional<std::string> command;
    UpdateAction action = UpdateAction::Check;
    // For a run: the version before it.
    std::optional<std::string> from;
    bool interrupted = false;
};

Text render_update_outcome_sentence(const UpdateReport& report);

// The report's lines joined by "\n", without a line end after the last.
Text render_update_report_text(const UpdateReport& report);

// Prints the report (under --json before the outcome is judged, as text only on success) and
// gives the outcome: a refused or unusable report is a failure whose message is the text report,
// or the outcome sentence alone under --json.
Status emit_update_report(platform::Context& context, bool json, const UpdateReport& report);

}  // namespace harbrix::update
