#include "commands/cancellation/cancellation_text.hpp"

#include <vector>

#include <fmt/format.h>

#include "json/write_record.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {
namespace cancellation_text {
namespace {

const char* true_false(bool value) { return value ? "true" : "false"; }

}  // namespace
}  // namespace cancellation_text

std::string render_cancellation(const api::HostingCancellationData& cancellation) {
    using namespace cancellation_text;
    const auto& review = cancellation.review;
    std::vector<std::string> lines;
    lines.push_back(fmt::format(
        "Cancellation of {} ({}) \u2014 {}", inline_value(review.environmentName), inline_value(review.environmentSlug),
        cancellation.statusName.value_or(cancellation.status.value_or("no cancellation recorded"))));
    // The reason stands for the request; when it was made is only in the JSON.
    if (cancellation.reason) {
        lines.push_back(fmt::format("  requested  {}  by {}", inline_value(*cancellation.reason),
                                    inline_value(cancellation.requestedBy.value_or("unknown"))));
    }
    if (cancellation.effectiveAt)
        lines.push_back(fmt::format("  agreed for {}", inline_value(*cancellation.effectiveAt)));
    lines.push_back(fmt::format("  service ended: {}  withdrawable: {}  irreversible: {}",
                                true_false(cancellation.serviceEnded), true_false(cancellation.withdrawable),
                                true_false(cancellation.irreversible)));
    lines.push_back(fmt::format("  data recoverable until {}", inline_value(review.dataRecoverableUntil)));
    if (cancellation.refusal)
        lines.push_back(fmt::format("  recorded refusal: {}", inline_value(*cancellation.refusal)));
    for (const auto& step : cancellation.steps) {
        lines.push_back(fmt::format("  step {}  {}{}", inline_value(step.label),
                                    step.completed ? "done" : "outstanding",
                                    step.detail ? "  " + *step.detail : std::string()));
    }
    lines.emplace_back("  review:");
    lines.push_back(fmt::format("    {} application(s), {} database(s), {} volume(s), {} access user(s)",
                                review.applications.size(), review.databases.size(), review.volumes.size(),
                                review.accessUserCount));
    lines.push_back(fmt::format("    domains {}",
                                review.domains.empty() ? std::string("none") : fmt::format("{}", fmt::join(review.domains, ", "))));
    lines.push_back(fmt::format("    retention {} day(s)  restore point {}", review.retentionDays,
                                json::wire_word(review.restorePointState)));
    lines.push_back(fmt::format("    digest {}", inline_value(review.inventoryDigest)));
    for (const auto& blocker : review.blockers) {
        lines.push_back(fmt::format("    blocker: {} {} \u2014 unlock with {}", inline_value(blocker.kind),
                                    inline_value(blocker.name), inline_value(blocker.unlockTarget)));
    }
    const auto& may = cancellation.capabilities;
    lines.push_back(fmt::format("  this account may: view={} request={} withdraw={} delete-now={} reconfirm={}",
                                true_false(may.view), true_false(may.request), true_false(may.withdraw),
                                true_false(may.deleteNow), true_false(may.reconfirm)));
    return fmt::format("{}", fmt::join(lines, "\n"));
}

Status print_cancellation_write_outcome(platform::Context& context, OutputMode mode,
                                        const WriteOutcome<api::HostingCancellationData>& outcome) {
    return print_write_outcome(context, mode, outcome, json::to_json_value<api::HostingCancellationData>,
                               render_cancellation);
}

}  // namespace harbrix
