// The three alert rule writes. Each reads the company's rules first, also in a dry run and
// without flags, and makes every local refusal before the gate; create and update send the
// whole rule built from the flags alone, since the API replaces a rule whole.

#include <fmt/format.h>

#include <string>
#include <vector>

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
#include "output/failure_text.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace alerts_rules {
namespace {

constexpr char kRuleSubject[] = "the alert rule";
// Shared by create and update, so both warn in the same words that a disabled rule sends nothing.
constexpr Layout kSavedDisabled = "It is saved disabled, so it emails nobody until it is enabled.";

// An indent of -1 puts everything on one line, and non-ASCII characters stay as they are. The
// replace handler turns invalid UTF-8 into the replacement character, where the default handler
// would throw.
std::string compact_json(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The stored rule `uuid` names, compared byte for byte.
Result<const api::HostingAlertRuleData*> find_stored_rule(const api::HostingAlertRulesData& rules,
                                                          std::string_view uuid, std::string_view company) {
    // The pointer returned leads into `rules`, so the caller must keep that object alive and
    // unchanged while it uses the rule.
    for (const auto& rule : rules.rules) {
        if (rule.uuid == uuid) return &rule;
    }
    Text message = text::format("No alert rule {} in {}.\n", uuid, company);
    // The refusal lists the name and uuid of the rules that do exist, so the right uuid can be
    // copied from it without a second command.
    if (rules.rules.empty()) {
        message += text::format("{} has no alert rules.", company);
    } else {
        message += text::format("Alert rules {} has:", company);
        for (const auto& rule : rules.rules) message += text::format("\n  {}  {}", rule.name, rule.uuid);
    }
    return make_unusable_failure(message);
}

// One unmatched piece refuses the whole write, so a rule is not saved with only part of the
// recipients asked for.
Result<std::vector<api::HostingAlertRuleRecipientData>> resolve_recipients(const CheckedAlertRule& rule,
                                                                           const api::HostingAlertRulesData& rules) {
    ResolvedAlertRecipients resolved = resolve_alert_rule_recipients(rule.recipients, rules.eligibleRecipients);
    if (!resolved.unmatched.empty()) {
        return make_unmatched_recipients_failure(resolved.unmatched, rules.eligibleRecipients);
    }
    // `matched` is a member of a local, which a plain return would copy; the explicit move hands
    // the vector over.
    return std::move(resolved.matched);
}

// Text mode prints the same tagged object as JSON mode, as one compact line, because both
// renderers go through result_json. A field added there shows up in both.
Status print_rule_outcome(platform::Context& context, const GlobalOptions& globals,
                          const WriteOutcome<api::HostingAlertRuleData>& outcome) {
    auto result_json = [](const api::HostingAlertRuleData& rule) {
        Json result = Json::object();
        result["kind"] = "rule";
        result["rule"] = json::to_json_value(rule);
        return result;
    };
    return print_write_outcome(context, output_mode(globals.json), outcome, result_json,
                               [&](const api::HostingAlertRuleData& rule) {
                                   return Text::value(compact_json(result_json(rule)));
                               });
}

}  // namespace
}  // namespace alerts_rules

// The flags are checked before the listing is requested, so a bad flag is refused without that
// read. The listing then supplies the eligible members, the limits and the current count: with 4
// rules stored the description says 5, the new one included.
Status run_alerts_rules_create(platform::Context& context, const GlobalOptions& globals,
                               const cli::alerts::rules::Create& args) {
    using namespace alerts_rules;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(CheckedAlertRule rule, check_alert_rule_args(args.definition));
    HARBRIX_TRY(api::HostingAlertRulesData rules, list_alert_rules(open.client, open.company));
    HARBRIX_TRY(std::vector<api::HostingAlertRuleRecipientData> recipients, resolve_recipients(rule, rules));
    // The count may pass the limit: the API's answer decides, not this client.
    Text description = text::format(
        "Create alert rule \"{}\" for {}.\n  {}\nThis company would have {} of at most {} rules; each rule may "
        "email up to {} members.\n{}",
        rule.name, open.company, describe_alert_rule(rule, recipients), rules.rules.size() + 1, rules.maxRules,
        rules.maxRecipientsPerRule,
        rule.enabled ? Layout("It emails the members named here as soon as it is saved.") : kSavedDisabled);
    // Built ahead of the gate so that an environment that is no UUID is refused in a dry run too,
    // not only once the write is confirmed.
    HARBRIX_TRY(api::HostingAlertRuleRequest request, build_alert_rule_request(rule, recipients));
    // Both lambdas capture locals by reference, so they have to run before this function returns.
    // The first sends the rule and turns an API error into a failure; the second prints whichever
    // outcome results.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingAlertRuleData> {
            auto stored = client::call<operations::HostingAlertsRulesStore>(open.client, {open.company}, {}, &request);
            if (!stored) return render_api_error(stored.error(), kRuleSubject);
            return std::move(*stored);
        },
        [&](const WriteOutcome<api::HostingAlertRuleData>& outcome) {
            return print_rule_outcome(context, globals, outcome);
        });
}

// The request holds the complete new rule and takes nothing from the stored one, which serves only
// the description. A flag left out is therefore not filled in from the old rule: without
// --disabled, a disabled rule becomes enabled.
Status run_alerts_rules_update(platform::Context& context, const GlobalOptions& globals,
                               const cli::alerts::rules::Update& args) {
    using namespace alerts_rules;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(CheckedAlertRule rule, check_alert_rule_args(args.definition));
    HARBRIX_TRY(api::HostingAlertRulesData rules, list_alert_rules(open.client, open.company));
    // `stored` points into `rules`, so `rules` must not be moved from or changed before the
    // description is made. An unknown uuid stops here, ahead of recipient resolution and the gate.
    HARBRIX_TRY(const api::HostingAlertRuleData* stored, find_stored_rule(rules, args.rule, open.company));
    HARBRIX_TRY(std::vector<api::HostingAlertRuleRecipientData> recipients, resolve_recipients(rule, rules));
    // Old and new sentences stand side by side for comparison. The same environment can read
    // differently in them: the stored rule may show its name with the uuid in brackets, while the
    // next one shows just the value typed.
    Text description = text::format(
        "Replace alert rule \"{}\" ({}) in {}.\n  now:  {}\n  next: {}\n{}", stored->name, stored->uuid,
        open.company, render_alert_rule_sentence(sentence_of_alert_rule(*stored)),
        describe_alert_rule(rule, recipients),
        rule.enabled ? Layout("It emails the members named here.") : kSavedDisabled);
    // As in create, this can still refuse the environment, so it has to come before the gate.
    HARBRIX_TRY(api::HostingAlertRuleRequest request, build_alert_rule_request(rule, recipients));
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingAlertRuleData> {
            // args.rule equals the stored uuid byte for byte, since find_stored_rule accepted it,
            // so the rule described is the rule addressed.
            auto replaced = client::call<operations::HostingAlertsRulesUpdate>(open.client, {open.company, args.rule},
                                                                               {}, &request);
            if (!replaced) return render_api_error(replaced.error(), kRuleSubject);
            return std::move(*replaced);
        },
        [&](const WriteOutcome<api::HostingAlertRuleData>& outcome) {
            return print_rule_outcome(context, globals, outcome);
        });
}

// There is no definition to check here. The listing is read to prove that the rule exists in this
// company and to show what it does before it goes.
Status run_alerts_rules_delete(platform::Context& context, const GlobalOptions& globals,
                               const cli::alerts::rules::Delete& args) {
    using namespace alerts_rules;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingAlertRulesData rules, list_alert_rules(open.client, open.company));
    HARBRIX_TRY(const api::HostingAlertRuleData* stored, find_stored_rule(rules, args.rule, open.company));
    Text description = text::format(
        "Delete alert rule \"{}\" ({}) from {}.\n  {}\nIt stops emailing those members. Alerts the platform "
        "already recorded are kept.",
        stored->name, stored->uuid, open.company, render_alert_rule_sentence(sentence_of_alert_rule(*stored)));
    // Has its own kind, "rule-removed", and carries only the uuid, so a reader of the JSON can
    // tell a deletion from a saved rule. Text and JSON output both use it.
    auto removed_json = [&](const std::string& uuid) {
        Json result = Json::object();
        result["kind"] = "rule-removed";
        result["ruleUuid"] = uuid;
        return result;
    };
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<std::string> {
            // The answer's message is read, so a body that does not read still fails, and not shown.
            auto removed = client::call<operations::HostingAlertsRulesDestroy>(open.client, {open.company, args.rule});
            if (!removed)
                return render_api_error(removed.error(), kRuleSubject);
            // The outcome is the uuid that was asked for, because no rule is left to show; this
            // string is what removed_json receives.
            return args.rule;
        },
        [&](const WriteOutcome<std::string>& outcome) {
            return print_write_outcome(context, output_mode(globals.json), outcome, removed_json,
                                       [&](const std::string& uuid) {
                                           return Text::value(compact_json(removed_json(uuid)));
                                       });
        });
}

}  // namespace harbrix
