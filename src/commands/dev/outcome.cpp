/*
 * Builds the answer of a dev command and turns it into text, JSON and an exit status. The builders
 * fill a DevOutcome, which starts as "completed" and is changed when a pull stopped or Compose
 * failed; the renderers read it without altering it. Both print functions write the answer first
 * and derive the status from it last, so an outcome that did not complete is still shown.
 */
#include "commands/dev/outcome.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace dev_outcome {
namespace {

// The notice is ours, lines and all; an outcome may carry it as its message.
constexpr Layout copy_notice =
    "This is an unsanitized copy of your own site and database: keep the folder private.\n"
    "Locally: the database settings and salts are new, cron and automatic updates are off, "
    "WordPress blocks\n"
    "outgoing HTTP requests, and mail goes to Mailpit, not to anyone. The source wp-config.php is "
    "not kept.\n"
    "The files and the database were taken at different moments. Never push the database back; "
    "`files push`\n"
    "from files/ leaves wp-config.php alone.";

// Absent text becomes null, so the key stays in the JSON object and readers can rely on its
// presence.
Json optional_text(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// Puts a list held one entry per line on a single line: "web\ndb" becomes "web, db".
std::string replace_line_feeds(std::string_view text) {
    std::string joined;
    for (const char c : text) {
        if (c == '\n') {
            joined += ", ";
        } else {
            joined += c;
        }
    }
    return joined;
}

}  // namespace
}  // namespace dev_outcome

const std::string_view dev_copy_notice = dev_outcome::copy_notice.view();

DevOutcome new_dev_outcome(std::string action, std::string folder, std::optional<DevManifest> manifest,
                           std::string message) {
    DevOutcome outcome;
    outcome.action = std::move(action);
    outcome.folder = std::move(folder);
    outcome.message = std::move(message);
    // Both addresses come from the manifest's ports, so an outcome without a manifest has neither.
    // They must be read before the manifest is moved into the outcome below.
    if (manifest) {
        outcome.siteUrl = fmt::format("http://localhost:{}", manifest->webPort);
        outcome.mailUrl = fmt::format("http://localhost:{}", manifest->mailPort);
    }
    outcome.manifest = std::move(manifest);
    return outcome;
}

// The manifest and the addresses stay in the outcome. The text renderer leaves them out because
// the outcome is no longer "completed", while the JSON still has them.
DevOutcome mark_dev_outcome_docker_failed(DevOutcome outcome, std::string message) {
    outcome.outcome = "docker-failed";
    outcome.message = std::move(message);
    return outcome;
}

DevOutcome build_prepare_answer(std::string action, std::string folder, DevPrepareResult result) {
    // A preparation without a manifest stopped at the pull, so the pull's own outcome word and
    // message are passed on. Both are read before the pull is moved into the answer.
    if (!result.manifest) {
        auto outcome = new_dev_outcome(std::move(action), std::move(folder), std::nullopt,
                                       fmt::format("The files pull stopped: {}", result.pull.message));
        outcome.outcome = result.pull.outcome;
        outcome.pull = std::move(result.pull);
        return outcome;
    }
    const std::string replaced =
        result.previous ? fmt::format(" The copy it replaced is kept at {}.", *result.previous) : std::string{};
    // The folder name is copied into the message here because the next statement moves it away.
    const std::string message = fmt::format("Ready. Run harbrix dev start {}.{}", folder, replaced);
    auto outcome = new_dev_outcome(std::move(action), std::move(folder), std::move(result.manifest), message);
    outcome.pull = std::move(result.pull);
    outcome.previous = std::move(result.previous);
    return outcome;
}

Text render_dev_outcome(const DevOutcome& outcome) {
    using namespace dev_outcome;
    // The comparison is by content. A message equal to the notice is shown through the Layout
    // itself, as the program's own text; any other message goes in as a value.
    std::vector<Text> lines{outcome.message == dev_copy_notice ? Text(copy_notice)
                                                               : Text::value(outcome.message)};
    if (outcome.manifest && outcome.outcome == "completed") {
        const auto& manifest = *outcome.manifest;
        lines.push_back(text::format("  Site:      {}", outcome.siteUrl.value_or("")));
        lines.push_back(text::format("  Mail:      {}", outcome.mailUrl.value_or("")));
        lines.push_back(text::format("  From:      {} environment {}, env:{}", manifest.company,
                                     manifest.environment, manifest.from));
        lines.push_back(text::format("  Files:     pulled {}", manifest.filesPulledAt));
        lines.push_back(
            text::format("  Database:  export {}, captured {}", manifest.databaseExport,
                         manifest.databaseCapturedAt.value_or("at an unrecorded time")));
    }
    // Set but empty means that nothing runs, while an unset value leaves the line out.
    if (outcome.services) {
        lines.push_back(text::format(
            "  Running:   {}", outcome.services->empty() ? std::string{"nothing"}
                                                         : replace_line_feeds(*outcome.services)));
    }
    // Tied to the action word "prepare": a caller that passes another word to the builder gets no
    // notice here.
    if (outcome.manifest && outcome.action == "prepare") {
        lines.push_back(Text());
        lines.push_back(copy_notice);
    }
    return text::join(lines, "\n");
}

Json write_dev_outcome_json(const DevOutcome& outcome) {
    using namespace dev_outcome;
    Json value = Json::object();
    value["kind"] = outcome.kind;
    value["action"] = outcome.action;
    value["folder"] = outcome.folder;
    value["outcome"] = outcome.outcome;
    value["message"] = outcome.message;
    value["manifest"] = outcome.manifest ? json::to_json_value(*outcome.manifest) : Json(nullptr);
    value["siteUrl"] = optional_text(outcome.siteUrl);
    value["mailUrl"] = optional_text(outcome.mailUrl);
    value["services"] = optional_text(outcome.services);
    value["pull"] = outcome.pull ? write_local_files_answer_json(*outcome.pull) : Json(nullptr);
    value["previous"] = optional_text(outcome.previous);
    return value;
}

Status dev_outcome_exit(const DevOutcome& outcome) {
    if (outcome.outcome == "completed") return ok_status();
    return make_reported_failure(ExitKind::Refused, FailureMessage::value(outcome.message));
}

Status print_dev_outcome(platform::Context& context, const DevOutcome& outcome, bool json) {
    auto text = render_dev_outcome(outcome);
    if (json) {
        HARBRIX_CHECK(print_read_answer(context, OutputMode::Json, write_dev_outcome_json(outcome), {}));
    } else {
        HARBRIX_CHECK(print_read_answer(context, OutputMode::Text, Json(), std::move(text)));
    }
    return dev_outcome_exit(outcome);
}

WriteOutcome<DevOutcome> sent_dev_outcome(platform::Context& context, Text description, DevOutcome outcome) {
    // Worked out before the outcome is moved into the result on the next line. Only "completed"
    // counts as a change.
    const CarriedOut done = dev_outcome_exit(outcome) ? CarriedOut::Change : CarriedOut::Nothing;
    return WriteOutcome<DevOutcome>::sent(context, std::move(description), std::move(outcome), done);
}

Status print_dev_write_outcome(platform::Context& context, const WriteOutcome<DevOutcome>& outcome, bool json) {
    // An outcome that was not sent, such as a dry run, is not judged by dev_outcome_exit; the
    // status of the printing is the whole result.
    if (!outcome.is_sent()) {
        return print_write_outcome(context, output_mode(json), outcome, write_dev_outcome_json,
                                   render_dev_outcome);
    }
    HARBRIX_CHECK(print_answer(context, output_mode(json),
                               write_outcome_json(outcome, write_dev_outcome_json),
                               write_outcome_text(outcome, render_dev_outcome), outcome.carried_out()));
    return dev_outcome_exit(outcome.result());
}

}  // namespace harbrix
