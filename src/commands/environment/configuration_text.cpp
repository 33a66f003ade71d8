/*
 * Turns the configuration page, a preview and the outcome of a write into text. The renderers
 * mostly gather rows in a vector and join them with line breaks, so an optional row is simply not
 * added when its data is absent. The review summary is instead one format string whose optional
 * parts bring their own line breaks. The outcome printer puts the write's description first, then
 * the page the write answered with, then the environment's status if one was passed, and builds
 * the JSON value alongside. Nothing here calls the platform or keeps state.
 */
#include "commands/environment/configuration_text.hpp"

#include <vector>

#include <fmt/format.h>

#include "commands/environment/answer_text.hpp"
#include "commands/environment/status_text.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace environment_configuration_text {
namespace {

// A set secret reads "set" even if willGenerateOnApply is also true; that flag counts only for a
// secret without a value.
std::string_view secret_state(const api::HostingConfigurationSecretStatusData& secret) {
    if (secret.isSet) return "set";
    return secret.willGenerateOnApply ? "will generate on apply" : "unset";
}

std::string_view yes_no(bool value) { return value ? "yes" : "no"; }

Text target_row(const api::HostingConfigurationTargetData& target) {
    return text::format("Target: {} \u00b7 cluster {} \u00b7 company {} \u00b7 environment {}", target.installation,
                        target.cluster, target.company, target.environment);
}

// Collects names by calling next until it returns nothing. next has to move position past the name
// it gives back, or the loop would not end. The result holds views, so the text behind them must
// outlive the vector.
template <class Next>
std::vector<std::string_view> secret_names(
    const std::vector<api::HostingConfigurationSecretStatusData>& secrets, Next next) {
    std::vector<std::string_view> names;
    std::size_t position = 0;
    while (auto name = next(secrets, position)) names.push_back(*name);
    return names;
}

// Ports and disks add one row per entry and nothing when empty, whereas an empty reach list gets
// an explicit "none" row.
void add_inferred_lines(std::vector<Text>& lines, const api::HostingConfigurationInferredData& inferred) {
    lines.push_back("Inferred:");
    for (const auto& port : inferred.ports) {
        lines.push_back(text::format("  port     {} {} {}  {}  ready check: {}", port.application, port.port,
                                     port.protocol, port.public_ ? Text("public") : Text("private"),
                                     port.readiness));
    }
    for (const auto& disk : inferred.disks) {
        lines.push_back(text::format("  disk     {}/{} at {}  {} MiB  class {}", disk.application, disk.volume,
                                     disk.mountPath, disk.sizeMib, disk.storageClass));
    }
    if (inferred.reaches.empty()) {
        lines.push_back("  reaches  none: no client image references another");
        return;
    }
    // Reaches share a single row: web to db and api to db come out as "web → db, api → db".
    std::vector<Text> reaches;
    for (const auto& reach : inferred.reaches) {
        reaches.push_back(text::format("{} \u2192 {}", reach.from, reach.to));
    }
    lines.push_back(text::format("  reaches  {}", text::join(reaches, ", ")));
}

}  // namespace
}  // namespace environment_configuration_text

Text render_configuration_page(const api::HostingConfigurationPageData& page) {
    using namespace environment_configuration_text;
    std::vector<Text> lines;
    lines.push_back(text::format("Environment {}", page.environmentUuid));
    lines.push_back(text::format("Desired generation: {}", page.desiredGeneration));
    // Both branches are views, so the hash is not copied; the page outlives the format call that
    // reads it.
    lines.push_back(text::format("Revision: {}", page.revision ? std::string_view(page.revision->configHash)
                                                               : std::string_view("none recorded")));
    lines.push_back(text::format("Known good: {}", page.knownGoodRevision
                                                       ? std::string_view(page.knownGoodRevision->configHash)
                                                       : std::string_view("none recorded")));
    lines.push_back(text::format("Can manage: {}  can restore: {}", page.canManage, page.canRestore));
    const std::string_view state = json::wire_word(page.mailRelay.state);
    // The names without a value are added in brackets, and the brackets are dropped when there are
    // none.
    if (page.mailRelay.missing.empty()) {
        lines.push_back(text::format("Mail relay: {}", state));
    } else {
        lines.push_back(
            text::format("Mail relay: {} (no value: {})", state, text::join(page.mailRelay.missing, ", ")));
    }
    // Secret rows come from the current revision, not from the known-good one, so a page without a
    // revision lists no secrets even if a known-good revision exists.
    if (page.revision) {
        for (const auto& secret : page.revision->secrets) {
            lines.push_back(
                text::format("  secret {}  {}  {}", secret.name, secret_state(secret), secret.description));
        }
    }
    return text::join(lines, "\n");
}

Status print_configuration_write_outcome(platform::Context& context, OutputMode mode,
                                         const WriteOutcome<api::HostingConfigurationPageData>& outcome,
                                         const api::HostingEnvironmentData* environment) {
    // Falls back on the description stored in the outcome, for callers that hold no separately
    // laid out one.
    return print_configuration_write_outcome(context, mode, outcome, environment,
                                             outcome.description());
}

Status print_configuration_write_outcome(platform::Context& context, OutputMode mode,
                                         const WriteOutcome<api::HostingConfigurationPageData>& outcome,
                                         const api::HostingEnvironmentData* environment, const Text& description) {
    Json value = write_outcome_json(outcome, json::to_json_value<api::HostingConfigurationPageData>);
    Text text;
    // The answered page exists only after a sent write, and result() is read only on this branch.
    // Otherwise the null pointer stands for "no page" and the text is made from the description
    // alone.
    if (outcome.is_sent()) {
        const Text page = render_configuration_page(outcome.result());
        text = detail::write_text(description, &page);
    } else {
        text = detail::write_text(description, nullptr);
    }
    // An environment passed with an unsent outcome is ignored. The JSON value is extended in JSON
    // mode alone, while the text gains the status block in either mode.
    if (environment != nullptr && outcome.is_sent()) {
        if (mode == OutputMode::Json) {
            value = add_readiness_json(std::move(value), json::to_json_value(*environment));
        }
        text += "\n";
        text += render_environment_status(*environment);
        // A status message of nothing but white space adds no row.
        const std::string_view message = utf8::trim_white_space(environment->status.message);
        if (!message.empty()) text += text::format("\n  message    {}", message);
    }
    return print_answer(context, mode, value, std::move(text), outcome.carried_out());
}

Text render_configuration_review(const api::HostingConfigurationPreviewData& preview, bool apply) {
    using namespace environment_configuration_text;
    // The order of the cases matters. A no-op wins over everything, then a plain save is called a
    // draft whatever canApply says, so the last three cases concern an apply alone. With noOp
    // false, apply false and canApply false the verdict is the draft sentence, not a refusal.
    Text verdict;
    if (preview.noOp) {
        verdict = "The review reports no change.";
    } else if (!apply) {
        verdict = "It is recorded as a draft revision and is not applied.";
    } else if (preview.canApply) {
        verdict = "The review reports it can be applied.";
    } else if (preview.applyUnavailableReason) {
        verdict = text::format("The review refuses to apply it: {}", with_full_stop(*preview.applyUnavailableReason));
    } else {
        verdict = "The review refuses to apply it: see the API answer.";
    }
    // Creating is tested before adopting, so a preview with both flags reads as a creation.
    const Text change = preview.createsApplication  ? Text("It creates an application.")
                        : preview.adoptsApplication ? Text("It adopts an existing application.")
                                                    : Text("It changes the existing configuration.");
    // The line break belongs to the target, so without one the summary starts directly with
    // "Apply" or "Save".
    const Text target = preview.target ? target_row(*preview.target) + "\n" : Text();
    Text bucket;
    // Starts with its own line break because it is appended straight after the verdict. With
    // creates and binds true, a bucket "media" of 10 GiB reads "It founds bucket media with 10 GiB
    // from the package, then binds it to this environment before any application, and buys
    // nothing."
    if (preview.bucket) {
        bucket = text::format("\n  It {} bucket {} with {} GiB from the package{}, and buys nothing.",
                              preview.bucket->creates ? Text("founds") : Text("reuses"), preview.bucket->name,
                              preview.bucket->packageGib,
                              preview.bucket->binds ? Text(", then binds it to this environment before any application")
                                                    : Text(" and finds it already bound to this environment"));
    }
    return text::format("{}{} the reviewed configuration at generation {}:\n  {}\n  {}{}", target,
                        apply ? Text("Apply") : Text("Save"), preview.desiredGeneration, change, verdict, bucket);
}

Text render_configuration_preview(const api::HostingConfigurationPreviewData& preview) {
    using namespace environment_configuration_text;
    std::vector<Text> lines;
    if (preview.target) lines.push_back(target_row(*preview.target));
    lines.push_back(
        text::format("Preview at generation {} (hash {}):", preview.desiredGeneration, preview.previewHash));
    // One row holds both the change and the no-op case, and the no-op wins. The review summary
    // shows the two on separate lines.
    const Text verdict = preview.noOp                 ? Text("no change")
                         : preview.createsApplication ? Text("creates an application")
                         : preview.adoptsApplication  ? Text("adopts an existing application")
                                                      : Text("changes the configuration");
    lines.push_back(text::format("  {}", verdict));
    lines.push_back(text::format("  runtime supported  {}", yes_no(preview.runtimeSupported)));
    lines.push_back(text::format("  can apply          {}", yes_no(preview.canApply)));
    lines.push_back(text::format("  proposed storage   {} MiB, retention {} days", preview.proposedStorageMib,
                                 preview.retentionDays));
    if (preview.allocationSummary) {
        // The summary comes as a pair of finished lines, added in the order they are returned.
        auto [commits, ceiling] = render_allocation_summary(*preview.allocationSummary);
        lines.push_back(std::move(commits));
        lines.push_back(std::move(ceiling));
    }
    // The same secret list is walked twice with different selectors, once for names to generate
    // and once for unset ones. An empty result leaves its row out.
    const auto generated = secret_names(preview.secrets, next_generated_secret_name);
    if (!generated.empty()) {
        lines.push_back(text::format("  generate on apply  {}", text::join(generated, ", ")));
    }
    const auto unset = secret_names(preview.secrets, next_unset_secret_name);
    if (!unset.empty()) lines.push_back(text::format("  secrets unset      {}", text::join(unset, ", ")));
    // Shown whenever the platform gives a reason, without looking at canApply.
    if (preview.applyUnavailableReason) {
        lines.push_back(text::format("  apply unavailable  {}", *preview.applyUnavailableReason));
    }
    if (preview.inferred) add_inferred_lines(lines, *preview.inferred);
    // Notices come last, one row each and not indented, so they stand apart from the preview's own
    // rows.
    for (const auto& notice : preview.notices) lines.push_back(text::format("notice: {}", notice));
    return text::join(lines, "\n");
}

}  // namespace harbrix
