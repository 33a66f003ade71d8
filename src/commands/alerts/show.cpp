// The two alert reads: the screen (counts in text, the records in JSON) and the rule listing.

#include <fmt/format.h>

#include <string>

#include "api/client/frame.hpp"
#include "api/operations/hosting_alerts.hpp"
#include "api/render_error.hpp"
#include "cli/tree/alerts.hpp"
#include "commands/alerts/alerts.hpp"
#include "commands/alerts/rule_helpers.hpp"
#include "commands/alerts/rules_read.hpp"
#include "commands/common/company_client.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace alerts_show {
namespace {

// Gives sizes only; the records themselves appear in the JSON document. When monitoring is off and
// no reason came with the answer, "no reason given" stands in.
Text render_alerts_screen_text(const api::HostingAlertsData& alerts) {
    // The reason is shown only when monitoring is off: a connected screen needs no excuse.
    Text first = alerts.monitoring
                     ? Text("Disk monitoring is connected.")
                     : text::format("Disk monitoring is not connected: {}",
                                    alerts.unmonitoredReason.value_or("no reason given"));
    return text::format("{}\n  breached now {}\n  recent history {}\n  watched disks {}", first,
                        alerts.active.size(), alerts.history.size(), alerts.watched.size());
}

// Each rule takes two lines, the second being its sentence, and ends with a newline. The closing
// limits line has none and is printed for an empty list too, as "0 of at most" the maximum.
Text render_alert_rules_text(const api::HostingAlertRulesData& rules) {
    Text text;
    for (const auto& rule : rules.rules) {
        text += text::format("  {}  {}  {}\n    {}\n", rule.uuid, rule.name,
                             rule.enabled ? "enabled" : "disabled",
                             render_alert_rule_sentence(sentence_of_alert_rule(rule)));
    }
    if (rules.rules.empty()) text += "This company has no alert rules.\n";
    text += text::format("{} of at most {} rules; each rule may email up to {} members.",
                         rules.rules.size(), rules.maxRules, rules.maxRecipientsPerRule);
    return text;
}

}  // namespace
}  // namespace alerts_show

// Used by the listing and by the three rule writes, so a failed read is worded the same in each of
// them.
Result<api::HostingAlertRulesData> list_alert_rules(const ApiClient& client, std::string_view company) {
    auto rules = client::call<operations::HostingAlertsRulesIndex>(client, {company});
    if (!rules) return render_api_error(rules.error(), "the alert rules");
    // Moves the answer out of the local result, which avoids copying the rule and member lists.
    return std::move(*rules);
}

Status run_alerts_show(platform::Context& context, const GlobalOptions& globals, const cli::alerts::Show&) {
    using namespace alerts_show;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The company is the only input: the subcommand's own arguments are left unnamed because
    // nothing in them is used.
    auto alerts = client::call<operations::HostingAlertsShow>(open.client, {open.company});
    if (!alerts) return render_api_error(alerts.error(), "the alerts");
    // Text and JSON are both made from the one answer, so the counts printed agree with the
    // records in the document.
    Json document = Json::object();
    document["kind"] = "screen";
    document["alerts"] = json::to_json_value(*alerts);
    return print_read_answer(context, output_mode(globals.json), document, render_alerts_screen_text(*alerts));
}

Status run_alerts_rules(platform::Context& context, const GlobalOptions& globals, const cli::alerts::Rules&) {
    using namespace alerts_show;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingAlertRulesData rules, list_alert_rules(open.client, open.company));
    Json document = Json::object();
    document["kind"] = "rules";
    // The whole answer goes in, with the limits as well as the rules, so the array of rules sits
    // one level deeper than this key.
    document["rules"] = json::to_json_value(rules);
    return print_read_answer(context, output_mode(globals.json), document, render_alert_rules_text(rules));
}

}  // namespace harbrix
