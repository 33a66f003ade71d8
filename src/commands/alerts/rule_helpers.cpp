/*
 * Turns a rule's command-line flags into a request body and a readable sentence.
 * check_alert_rule_args trims and validates the flags into a CheckedAlertRule, then
 * resolve_alert_rule_recipients maps the typed recipients onto eligible members, and its matched
 * list feeds both describe_alert_rule and build_alert_rule_request. Stored rules and rules about
 * to be written go through one renderer, render_alert_rule_sentence, so the two read alike.
 * Refusals come back as failure values, and no state is kept between calls.
 */
#include "commands/alerts/rule_helpers.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "cli/inputs.hpp"
#include "core/utf8.hpp"
#include "output/failure_text.hpp"
#include "output/unicode_case.hpp"

namespace harbrix {
namespace alerts_rule_helpers {
namespace {

// The sentence holds its condition and action as views, so these need storage that outlives it;
// string literals last for the whole program.
constexpr std::string_view kDiskFree = "disk_free_percentage";
constexpr std::string_view kEmail = "email";

std::string render_recipients(std::span<const api::HostingAlertRuleRecipientData> recipients) {
    // An empty list still needs words here, or the sentence would end in "email ." with no object.
    if (recipients.empty()) return "nobody (no member is selected)";
    std::string text;
    for (const auto& recipient : recipients) {
        if (!text.empty()) text += ", ";
        text += fmt::format("{} <{}>", recipient.name, recipient.email);
    }
    return text;
}

// A blank flag counts as one not given: both a missing value and "  " yield nullopt, so callers
// test for absence once.
std::optional<std::string> trimmed(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string_view inner = utf8::trim_white_space(*text);
    if (inner.empty()) return std::nullopt;
    return std::string(inner);
}

// Digits only, no sign or point; leading zeros allowed, so "007" is 7.
std::optional<std::int64_t> read_whole_percentage(std::string_view text) {
    // The empty check is needed because all_of is true for an empty range, which would otherwise
    // be read as 0.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // For all zeros find_first_not_of returns npos, which min cuts down to the length: "000"
    // becomes empty and the loop below yields 0.
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
    // The length is tested after the zeros are gone, so "099" passes as 99 while "100" is refused.
    // Two digits at most also keep the sum below far from overflow.
    if (text.size() > 2) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

}  // namespace
}  // namespace alerts_rule_helpers

// The result borrows its strings and recipients from `rule`, which must outlive it. Condition and
// action are fixed constants here, not read from the rule.
AlertRuleSentence sentence_of_alert_rule(const api::HostingAlertRuleData& rule) {
    using namespace alerts_rule_helpers;
    AlertRuleSentence sentence;
    sentence.condition = kDiskFree;
    sentence.action = kEmail;
    sentence.recipients = rule.recipients;
    if (rule.environmentUuid) sentence.environmentUuid = *rule.environmentUuid;
    if (rule.environmentName) sentence.environmentName = *rule.environmentName;
    sentence.thresholdPercent = rule.thresholdPercent;
    return sentence;
}

std::string render_alert_rule_sentence(const AlertRuleSentence& sentence) {
    using namespace alerts_rule_helpers;
    // An unfamiliar condition is quoted as it stands and takes the neutral verb "reaches", since
    // "falls to or below" fits only a free-space threshold.
    const bool disk_free = sentence.condition == kDiskFree;
    std::string condition =
        disk_free ? std::string("free disk space") : fmt::format("the condition \"{}\"", sentence.condition);
    std::string scope;
    // The uuid alone decides the scope: without one the rule covers every environment, even if a
    // name is set.
    if (!sentence.environmentUuid) {
        scope = "every environment";
    } else if (sentence.environmentName) {
        scope = fmt::format("the environment \"{}\" ({})", *sentence.environmentName, *sentence.environmentUuid);
    } else {
        scope = fmt::format("the environment {}", *sentence.environmentUuid);
    }
    std::string action =
        sentence.action == kEmail ? std::string("email") : fmt::format("apply \"{}\" to", sentence.action);
    return fmt::format("When {} on {} {} {}%, {} {}.", condition, scope, disk_free ? "falls to or below" : "reaches",
                       sentence.thresholdPercent, action, render_recipients(sentence.recipients));
}

Result<CheckedAlertRule> check_alert_rule_args(const cli::AlertRuleArgs& args) {
    using namespace alerts_rule_helpers;
    CheckedAlertRule rule;
    auto name = trimmed(args.name);
    if (!name) return make_unusable_failure("--name is required: the rule's own name.");
    rule.name = std::move(*name);

    rule.environment = trimmed(args.environment);
    // Equal values mean that both were given or neither was, and each is refused. The environment
    // is already trimmed, so a blank --environment counts as absent: alone it is refused, beside
    // --all-environments it passes.
    if (args.all_environments == rule.environment.has_value()) {
        return make_unusable_failure(
            "A rule watches exactly one scope: pass either --all-environments or --environment <uuid>.");
    }

    auto threshold = trimmed(args.threshold);
    if (!threshold) return make_unusable_failure("--threshold is required, as a whole percentage.");
    auto percent = read_whole_percentage(*threshold);
    if (!percent) {
        return make_unusable_failure(
            failure_format("--threshold must be a whole percentage from 0 to 99 (got {}).", *threshold));
    }
    rule.threshold_percent = *percent;

    rule.recipients = cli::read_comma_list(args.recipient);
    if (rule.recipients.empty()) {
        return make_unusable_failure("--recipient is required: the members to email, each by email or uuid.");
    }
    rule.enabled = !args.disabled;
    return rule;
}

ResolvedAlertRecipients resolve_alert_rule_recipients(std::span<const std::string> pieces,
                                                      std::span<const api::HostingAlertRuleRecipientData> eligible) {
    // Eligible emails are lowered once, in the same order as `eligible`, so index i below refers
    // to the same member in both.
    std::vector<std::string> eligible_emails;
    eligible_emails.reserve(eligible.size());
    for (const auto& member : eligible) eligible_emails.push_back(lowercase_unicode(member.email));

    ResolvedAlertRecipients resolved;
    for (const std::string& piece : pieces) {
        const std::string lowered = lowercase_unicode(piece);
        const api::HostingAlertRuleRecipientData* found = nullptr;
        for (std::size_t i = 0; i < eligible.size() && found == nullptr; ++i) {
            // The uuid is compared with the piece as typed, so a uuid in another letter case finds
            // nobody, while an email matches in either case.
            if (eligible[i].uuid == piece || eligible_emails[i] == lowered) found = &eligible[i];
        }
        if (found == nullptr) {
            resolved.unmatched.push_back(piece);
            continue;
        }
        const bool already = std::any_of(resolved.matched.begin(), resolved.matched.end(),
                                         [&](const auto& member) { return member.uuid == found->uuid; });
        if (!already) resolved.matched.push_back(*found);
    }
    return resolved;
}

CommandFailure make_unmatched_recipients_failure(std::span<const std::string> unmatched,
                                                 std::span<const api::HostingAlertRuleRecipientData> eligible) {
    Text message = text::format(
        "--recipient names a member this company's alerts may email, by email or uuid. Nothing matches: {}.\n\n",
        text::join(unmatched, ", "));
    if (eligible.empty()) {
        message += "This company has no member an alert may email, so there is no one to choose yet.";
    } else {
        message += "This company may email:";
        for (const auto& member : eligible) {
            message += text::format("\n  {} <{}>  {}", member.name, member.email, member.uuid);
        }
    }
    return make_unusable_failure(message);
}

std::string describe_alert_rule(const CheckedAlertRule& rule,
                                std::span<const api::HostingAlertRuleRecipientData> recipients) {
    using namespace alerts_rule_helpers;
    // The views point into `rule` and `recipients`, and the text is rendered before returning, so
    // nothing borrowed escapes. No environment name is set, as only the typed value is known.
    AlertRuleSentence sentence;
    sentence.condition = kDiskFree;
    sentence.action = kEmail;
    sentence.recipients = recipients;
    if (rule.environment) sentence.environmentUuid = *rule.environment;
    sentence.thresholdPercent = rule.threshold_percent;
    return render_alert_rule_sentence(sentence);
}

Result<api::HostingAlertRuleRequest> build_alert_rule_request(
    const CheckedAlertRule& rule, std::span<const api::HostingAlertRuleRecipientData> recipients) {
    api::HostingAlertRuleRequest request;
    if (rule.environment) {
        // This is where the environment is first tested as a UUID; check_alert_rule_args only made
        // sure that it is not blank. Callers that want the refusal before a write must build the
        // request before the gate.
        auto uuid = json::Uuid::parse(*rule.environment);
        if (!uuid) {
            return make_unusable_failure(
                failure_format("--environment must be an environment uuid (got {}).", *rule.environment));
        }
        request.environmentUuid = *uuid;
    }
    request.enabled = rule.enabled;
    request.name = rule.name;
    // Members go out by uuid, including those typed as an email.
    for (const auto& recipient : recipients) request.recipientUuids.push_back(recipient.uuid);
    request.thresholdPercent = rule.threshold_percent;
    return request;
}

}  // namespace harbrix
