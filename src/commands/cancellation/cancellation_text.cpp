/*
 * Turns a cancellation record into an indented plain-text report and prints the outcome of a
 * cancellation write. The report is gathered as a list of lines and joined at the end, so an
 * absent optional value simply adds no line. It runs from the cancellation's own state through its
 * steps and the platform's review to what the account may do. The write printer passes the same
 * renderer on, so a read and a write show the record alike.
 */
#include "commands/cancellation/cancellation_text.hpp"

#include <vector>

#include <fmt/format.h>

#include "json/write_record.hpp"
#include "output/missing_values.hpp"

namespace harbrix {
namespace cancellation_text {
namespace {

const char* true_false(bool value) { return value ? "true" : "false"; }

}  // namespace
}  // namespace cancellation_text

Text render_cancellation(const api::HostingCancellationData& cancellation) {
    using namespace cancellation_text;
    const auto& review = cancellation.review;
    std::vector<Text> lines;
    // Prefers the status's display name, then the raw status, then fixed words. An environment
    // named Shop with slug shop and neither value set gives "Cancellation of Shop (shop) — no
    // cancellation recorded".
    lines.push_back(text::format(
        "Cancellation of {} ({}) \u2014 {}", review.environmentName, review.environmentSlug,
        cancellation.statusName.value_or(cancellation.status.value_or("no cancellation recorded"))));
    // The reason stands for the request; when it was made is only in the JSON.
    if (cancellation.reason) {
        // The reason decides whether this line appears; a missing requester alone still leaves it,
        // with "unknown" in the name's place.
        lines.push_back(text::format("  requested  {}  by {}", *cancellation.reason,
                                    cancellation.requestedBy.value_or("unknown")));
    }
    if (cancellation.effectiveAt)
        lines.push_back(text::format("  agreed for {}", *cancellation.effectiveAt));
    lines.push_back(text::format("  service ended: {}  withdrawable: {}  irreversible: {}",
                                true_false(cancellation.serviceEnded), true_false(cancellation.withdrawable),
                                true_false(cancellation.irreversible)));
    lines.push_back(text::format("  data recoverable until {}", review.dataRecoverableUntil));
    if (cancellation.refusal)
        lines.push_back(text::format("  recorded refusal: {}", *cancellation.refusal));
    for (const auto& step : cancellation.steps) {
        // The detail brings its own two leading spaces, so a step without one leaves no trailing
        // blanks: "step Export  done" against "step Export  done  3 files".
        lines.push_back(text::format("  step {}  {}{}", step.label,
                                    step.completed ? "done" : "outstanding",
                                     step.detail ? text::format("  {}", *step.detail) : Text()));
    }
    lines.push_back("  review:");
    // Lists are given as counts to keep the report short, while the domains below are named one by
    // one.
    lines.push_back(text::format("    {} application(s), {} database(s), {} volume(s), {} access user(s)",
                                review.applications.size(), review.databases.size(), review.volumes.size(),
                                review.accessUserCount));
    lines.push_back(text::format("    domains {}", join_with_commas_or_none(review.domains)));
    lines.push_back(text::format("    retention {} day(s)  restore point {}", review.retentionDays,
                                json::wire_word(review.restorePointState)));
    lines.push_back(text::format("    digest {}", review.inventoryDigest));
    for (const auto& blocker : review.blockers) {
        lines.push_back(text::format("    blocker: {} {} \u2014 unlock with {}", blocker.kind,
                                    blocker.name, blocker.unlockTarget));
    }
    const auto& may = cancellation.capabilities;
    lines.push_back(text::format("  this account may: view={} request={} withdraw={} delete-now={} reconfirm={}",
                                true_false(may.view), true_false(may.request), true_false(may.withdraw),
                                true_false(may.deleteNow), true_false(may.reconfirm)));
    return text::join(lines, "\n");
}

Status print_cancellation_write_outcome(platform::Context& context, OutputMode mode,
                                        const WriteOutcome<api::HostingCancellationData>& outcome) {
    // Both forms are handed over, the JSON converter and the text renderer, and the mode settles
    // which is used.
    return print_write_outcome(context, mode, outcome, json::to_json_value<api::HostingCancellationData>,
                               render_cancellation);
}

}  // namespace harbrix
