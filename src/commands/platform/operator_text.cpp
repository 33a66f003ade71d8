#include "commands/platform/operator_text.hpp"

#include <fmt/format.h>

#include <optional>
#include <string_view>

#include "core/strings.hpp"
#include "output/missing_values.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {

std::string render_platform_activity(const api::ActivityData& entry) {
    std::string text = fmt::format("  {}  {}\n", inline_value(entry.createdAt), inline_value(entry.description));
    const std::string log =
        entry.event ? fmt::format("{}/{}", inline_value(entry.logName), inline_value(*entry.event)) : entry.logName;
    const std::string actor =
        entry.actor ? fmt::format("{} <{}>", inline_value(entry.actor->name), inline_value(entry.actor->email))
                    : std::string("(system)");
    std::string on_behalf;
    if (entry.impersonationSessionUuid) {
        on_behalf = fmt::format(" on behalf of {}", entry.originalOperator ? std::string_view(entry.originalOperator->email)
                                                                           : std::string_view("another operator"));
    }
    text += fmt::format("  {}  by {}{}\n", log, actor, on_behalf);
    for (const auto& change : entry.changes) {
        text += fmt::format("  {}: {} -> {}\n", inline_value(change.attribute),
                            format_optional_text_or_dash(change.old), format_optional_text_or_dash(change.new_));
    }
    text += fmt::format("  activity {}", inline_value(entry.uuid));
    return text;
}

std::string render_platform_domain_claim(const api::PlatformDomainClaimData& claim) {
    std::string text = claim.hostname;
    text += fmt::format("\n  company   {} ({})", inline_value(claim.companyName), inline_value(claim.companySlug));
    text += fmt::format("\n  claim     {}  active {}", inline_value(claim.claimStatus), claim.claimActive);
    text += fmt::format("\n  attest    {}", claim.attestation ? "overridden" : "none");
    text += fmt::format("\n  routing   {} observation(s)", claim.routing.size());
    for (const auto& observation : claim.routing) {
        text +=
            fmt::format("\n    {}  {}  {}", inline_value(observation.scope), observation.ready ? "ready" : "not ready",
                        format_optional_text_or_dash(observation.lastResult));
        if (observation.detail) text += fmt::format("  {}", inline_value(*observation.detail));
    }
    return text;
}

std::string render_account_closure_review(const api::AccountClosureReviewData& review) {
    std::string text = review.email;
    text += fmt::format("\n  digest      {}", inline_value(review.digest));
    text +=
        fmt::format("\n  generated   {}  expires {}", inline_value(review.generatedAt), inline_value(review.expiresAt));
    text += fmt::format("\n  memberships {}", review.memberships.size());
    text += fmt::format("\n  logins      {}", review.environmentLogins.size());
    if (review.blockingReasons.empty()) return text + "\n  nothing blocking";
    text += fmt::format("\n  blocking ({}):", review.blockingReasons.size());
    for (const auto& blocker : review.blockingReasons) {
        text += fmt::format("\n    {} ({})  {}", inline_value(blocker.companyName), inline_value(blocker.companySlug),
                            inline_value(blocker.reason));
        if (!blocker.outstanding.empty()) text += fmt::format("  outstanding: {}", join_texts(blocker.outstanding, ", "));
    }
    return text;
}

}  // namespace harbrix
