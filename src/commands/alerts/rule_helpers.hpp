#pragma once
// One alert rule as the sentence it describes, and the steps from a rule's command-line flags to
// the body the API receives: the check of the flags, the resolution of the members named, the
// sentence of the rule about to be written and the request. All pure.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/tree/alerts.hpp"
#include "core/result.hpp"
#include "model/hosting/alert_rule_request.hpp"
#include "model/hosting/alerts.hpp"

namespace harbrix {

// The parts a sentence is rendered from, borrowed from a stored rule or a rule being written.
struct AlertRuleSentence {
    std::string_view condition;
    std::string_view action;
    std::span<const api::HostingAlertRuleRecipientData> recipients;
    std::optional<std::string_view> environmentUuid;
    std::optional<std::string_view> environmentName;
    std::int64_t thresholdPercent = 0;
};

AlertRuleSentence sentence_of_alert_rule(const api::HostingAlertRuleData& rule);

// "When free disk space on every environment falls to or below 10%, email Ann <ann@x.io>."
std::string render_alert_rule_sentence(const AlertRuleSentence& sentence);

// A rule's flags once checked: everything trimmed, nothing empty.
struct CheckedAlertRule {
    std::string name;
    // The members to email as typed (an email or a uuid), in the order given.
    std::vector<std::string> recipients;
    // The one environment watched, as typed; none for every environment.
    std::optional<std::string> environment;
    std::int64_t threshold_percent = 0;
    bool enabled = true;
};

// Checks the name, the scope, the threshold and the recipients, in that order; the first
// refusal is the one reported.
Result<CheckedAlertRule> check_alert_rule_args(const cli::AlertRuleArgs& args);

struct ResolvedAlertRecipients {
    // Copies of the eligible members named, each once, in the order first named.
    std::vector<api::HostingAlertRuleRecipientData> matched;
    // The pieces that named nobody, in the order given (a repeat is listed again).
    std::vector<std::string> unmatched;
};

// A piece names a member by its exact uuid, or by its email compared in full Unicode lower case.
ResolvedAlertRecipients resolve_alert_rule_recipients(std::span<const std::string> pieces,
                                                      std::span<const api::HostingAlertRuleRecipientData> eligible);

// The refusal of a write that names members nobody matches, with the members that may be named.
CommandFailure make_unmatched_recipients_failure(std::span<const std::string> unmatched,
                                                 std::span<const api::HostingAlertRuleRecipientData> eligible);

// The sentence of the rule about to be written; its environment reads as typed.
std::string describe_alert_rule(const CheckedAlertRule& rule,
                                std::span<const api::HostingAlertRuleRecipientData> recipients);

// The whole rule as the API receives it; the environment must be a UUID.
Result<api::HostingAlertRuleRequest> build_alert_rule_request(
    const CheckedAlertRule& rule, std::span<const api::HostingAlertRuleRecipientData> recipients);

}  // namespace harbrix
