#pragma once
// The one answer of every dev command: what was done to which copy, how it went, what the copy
// is and where its site and mail catcher answer. Printed as text or JSON; any outcome but
// "completed" ends the command with exit status 1 once the answer is out.

#include <optional>
#include <string>
#include <string_view>

#include "commands/dev/manifest.hpp"
#include "commands/files/engine/files_answer.hpp"
#include "core/result.hpp"
#include "output/json.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"
#include "write/outcome.hpp"

namespace harbrix {

struct DevOutcome {
    std::string kind = "dev";
    std::string action;
    std::string folder;
    std::string outcome = "completed";
    std::string message;
    std::optional<DevManifest> manifest;
    std::optional<std::string> siteUrl;
    std::optional<std::string> mailUrl;
    std::optional<std::string> services;
    std::optional<LocalFilesAnswer> pull;
    std::optional<std::string> previous;
};

// What a preparation ends with: the files pull's answer, and the new copy's manifest exactly
// when the pull completed and every later step succeeded.
struct DevPrepareResult {
    LocalFilesAnswer pull;
    std::optional<DevManifest> manifest;
    std::optional<std::string> previous;
};

DevOutcome new_dev_outcome(std::string action, std::string folder, std::optional<DevManifest> manifest,
                           std::string message);
DevOutcome mark_dev_outcome_docker_failed(DevOutcome outcome, std::string message);
DevOutcome build_prepare_answer(std::string action, std::string folder, DevPrepareResult result);

Text render_dev_outcome(const DevOutcome& outcome);
Json write_dev_outcome_json(const DevOutcome& outcome);
// Success for a completed outcome; otherwise exit status 1 with nothing more printed.
Status dev_outcome_exit(const DevOutcome& outcome);

Status print_dev_outcome(platform::Context& context, const DevOutcome& outcome, bool json);
// A dry run succeeds; a sent run ends as its outcome says.
// The outcome of a confirmed dev run: one that did not complete carried nothing out, and is told
// by its own failure, not as a change made.
WriteOutcome<DevOutcome> sent_dev_outcome(platform::Context& context, Text description, DevOutcome outcome);

Status print_dev_write_outcome(platform::Context& context, const WriteOutcome<DevOutcome>& outcome, bool json);

// The paragraph every prepared copy is shown with, and `dev status` as its message.
extern const std::string_view dev_copy_notice;

}  // namespace harbrix
