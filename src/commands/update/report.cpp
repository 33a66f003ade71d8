#include "commands/update/report.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "output/answer.hpp"
#include "output/failure_text.hpp"

namespace harbrix::update {
namespace update_report {
namespace {

std::string_view action_word(UpdateAction action) {
    switch (action) {
        case UpdateAction::Check:
            return "check";
        case UpdateAction::Describe:
            return "describe";
        case UpdateAction::Run:
            break;
    }
    return "run";
}

Json optional_text(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

Json report_json(const UpdateReport& report) {
    Json value = Json::object();
    value["current"] = report.current;
    value["latest"] = optional_text(report.latest);
    value["upToDate"] = report.upToDate ? Json(*report.upToDate) : Json(nullptr);
    value["target"] = report.target;
    value["installMethod"] = report.installMethod;
    value["scope"] = report.scope;
    value["command"] = optional_text(report.command);
    value["action"] = std::string(action_word(report.action));
    value["from"] = optional_text(report.from);
    value["interrupted"] = report.interrupted;
    return value;
}

enum class Outcome { Success, Refused, Unusable };

Outcome judge(const UpdateReport& report) {
    if (report.interrupted)
        return Outcome::Refused;
    switch (report.action) {
        case UpdateAction::Check:
            if (!report.upToDate)
                return Outcome::Unusable;
            return *report.upToDate ? Outcome::Success : Outcome::Refused;
        case UpdateAction::Describe:
            return Outcome::Success;
        case UpdateAction::Run:
            break;
    }
    return report.from && *report.from == report.current ? Outcome::Refused : Outcome::Success;
}

}  // namespace
}  // namespace update_report

Text render_update_outcome_sentence(const UpdateReport& report) {
    switch (report.action) {
        case UpdateAction::Describe:
            return "Nothing was run (--dry-run).";
        case UpdateAction::Run:
            if (report.interrupted)
                return "Interrupted: the package manager was stopped before it finished.";
            if (!report.from)
                return "The update did not report a version.";
            if (*report.from == report.current)
                return text::format("The version did not move: still {}.", report.current);
            return text::format("Updated {} \u2192 {}.", *report.from, report.current);
        case UpdateAction::Check:
            break;
    }
    if (!report.upToDate)
        return "The published version is unknown: the registry did not answer.";
    if (!*report.upToDate)
        return "A newer release is available: run `harbrix update`.";
    if (report.latest == report.current)
        return "This copy is the published version.";
    return "The published version is not newer than this copy; there is nothing to update.";
}

Text render_update_report_text(const UpdateReport& report) {
    Text text = text::format(
        "Current version: {}\nLatest published: {}\nUpdate target: {}\n"
        "Install method: {} ({})\nCommand: {}\n",
        report.current, report.latest.value_or("unknown"), report.target, report.installMethod,
        report.scope, report.command.value_or("none"));
    if (!report.command && report.installMethod == "npx") {
        text += "This copy was run through npx, which fetches a fresh copy on its own.\n";
    }
    text += render_update_outcome_sentence(report);
    return text;
}

Status emit_update_report(platform::Context& context, bool json, const UpdateReport& report) {
    using namespace update_report;
    const Outcome outcome = judge(report);
    // A run that moved the version installed the new copy: an answer lost after it says so.
    const CarriedOut done = report.action == UpdateAction::Run && outcome == Outcome::Success
                                ? CarriedOut::Change
                                : CarriedOut::Nothing;
    if (json) {
        Status printed = print_answer(context, OutputMode::Json, report_json(report), {}, done);
        if (!printed)
            return printed;
    }
    if (outcome == Outcome::Success) {
        if (json)
            return ok_status();
        return print_answer(context, OutputMode::Text, Json(), render_update_report_text(report), done);
    }
    const Text message = json ? render_update_outcome_sentence(report) : render_update_report_text(report);
    return outcome == Outcome::Refused ? make_refused_failure(message) : make_unusable_failure(message);
}

}  // namespace harbrix::update
