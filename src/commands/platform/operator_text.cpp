/*
 * Builds three multi-line texts by appending to one Text from top to bottom. The activity entry
 * ends its lines with a line feed and leaves it off the last, while the claim and the closure
 * review start each further line with one. A line added to either must follow that function's
 * pattern, or the text gains a blank line or a trailing feed.
 */
#include "commands/platform/operator_text.hpp"

#include <fmt/format.h>

#include <optional>
#include <string_view>

#include "output/missing_values.hpp"
#include "output/text.hpp"

namespace harbrix {

Text render_platform_activity(const api::ActivityData& entry) {
    Text text = text::format("  {}  {}\n", entry.createdAt, entry.description);
    // An entry without an event shows the log name alone, with no slash.
    const Text log = entry.event ? text::format("{}/{}", entry.logName, *entry.event) : Text::value(entry.logName);
    const Text actor = entry.actor ? text::format("{} <{}>", entry.actor->name, entry.actor->email) : Text("(system)");
    // The session UUID decides whether impersonation is mentioned; the original operator only
    // supplies the address. A session whose operator is absent still says "another operator", so
    // the impersonation stays visible.
    Text on_behalf;
    if (entry.impersonationSessionUuid) {
        on_behalf = entry.originalOperator ? text::format(" on behalf of {}", entry.originalOperator->email)
                                           : Text(" on behalf of another operator");
    }
    text += text::format("  {}  by {}{}\n", log, actor, on_behalf);
    // An absent old or new value becomes a dash, which tells an attribute that was set or cleared
    // from one that was changed.
    for (const auto& change : entry.changes) {
        text += text::format("  {}: {} -> {}\n", change.attribute, format_optional_text_or_dash(change.old),
                             format_optional_text_or_dash(change.new_));
    }
    text += text::format("  activity {}", entry.uuid);
    return text;
}

Text render_platform_domain_claim(const api::PlatformDomainClaimData& claim) {
    Text text = Text::value(claim.hostname);
    text += text::format("\n  company   {} ({})", claim.companyName, claim.companySlug);
    text += text::format("\n  claim     {}  active {}", claim.claimStatus, claim.claimActive);
    // Only the presence of an attestation is shown, none of its content.
    text += claim.attestation ? Text("\n  attest    overridden") : Text("\n  attest    none");
    text += text::format("\n  routing   {} observation(s)", claim.routing.size());
    for (const auto& observation : claim.routing) {
        text +=
            text::format("\n    {}  {}  {}", observation.scope, observation.ready ? Text("ready") : Text("not ready"),
                         format_optional_text_or_dash(observation.lastResult));
        // The detail continues the observation's own line, after the last result.
        if (observation.detail) text += text::format("  {}", *observation.detail);
    }
    return text;
}

Text render_account_closure_review(const api::AccountClosureReviewData& review) {
    Text text = Text::value(review.email);
    text += text::format("\n  digest      {}", review.digest);
    text += text::format("\n  generated   {}  expires {}", review.generatedAt, review.expiresAt);
    text += text::format("\n  memberships {}", review.memberships.size());
    text += text::format("\n  logins      {}", review.environmentLogins.size());
    // The review ends here when nothing blocks, so the heading below always counts at least one
    // reason.
    if (review.blockingReasons.empty()) return text + "\n  nothing blocking";
    text += text::format("\n  blocking ({}):", review.blockingReasons.size());
    for (const auto& blocker : review.blockingReasons) {
        text += text::format("\n    {} ({})  {}", blocker.companyName, blocker.companySlug, blocker.reason);
        // A reason without outstanding items drops the label as well, so "outstanding:" never
        // stands with nothing after it.
        if (!blocker.outstanding.empty()) {
            text += text::format("  outstanding: {}", text::join(blocker.outstanding, ", "));
        }
    }
    return text;
}

}  // namespace harbrix
