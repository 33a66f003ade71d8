/*
 * Declares the `alerts` command line: `show`, and a `rules` command with subcommands of its own.
 * The options describing a rule are declared once, by declare_alert_rule_args, and embedded in
 * both create and update. Those two declarations are kept in variables so that the shared options
 * can be included before the handler is attached.
 */
#include "cli/tree/alerts.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/alerts/alerts.hpp"

namespace harbrix::cli {
namespace {

void declare_alert_rule_args(Declare<AlertRuleArgs>& args) {
    // None of these is marked required and `--all-environments` has no conflict with
    // `--environment`, so such calls reach the handler. The threshold stays text, and
    // allow_negative_numbers lets `--threshold -5` arrive as a value instead of being taken for an
    // option.
    args.arg(&AlertRuleArgs::name, option("name", "name")
                                       .value_name("NAME")
                                       .help("The rule's own name, so two rules can be told apart"))
        .arg(&AlertRuleArgs::all_environments,
             flag("all_environments", "all-environments")
                 .help("Watch every environment this company has now or adds later"))
        .arg(&AlertRuleArgs::environment,
             option("environment", "environment")
                 .value_name("ENVIRONMENT_UUID")
                 .help("Watch exactly one environment, named by its uuid"))
        .arg(&AlertRuleArgs::threshold,
             option("threshold", "threshold")
                 .value_name("PERCENT")
                 .allow_negative_numbers()
                 .help("The free-disk percentage the rule fires at or below, as a whole number "
                       "from 0 to 99"))
        .arg(&AlertRuleArgs::recipient,
             option("recipient", "recipient")
                 .value_name("EMAIL_OR_UUID")
                 .help("The members to email, each by email or uuid from the eligible list, "
                       "comma-separated"))
        .arg(&AlertRuleArgs::disabled,
             flag("disabled", "disabled").help("Save the rule without it emailing anyone yet"));
}

template <typename R>
void include_alert_rule_args(Declare<R>& command) {
    // R must have an AlertRuleArgs member called `definition`; the included options write into it,
    // so create and update share one set of flags.
    command.include(&R::definition, declare_alert_rule_args,
                    "AlertRuleArgs");
}

Arg rule_positional(const char* help) {
    return positional("rule").value_name("RULE_UUID").required().help(help);
}

void declare_rules(Group choice) {
    using namespace alerts::rules;
    auto create = choice.add<Create>("create");
    create.about("Add a rule: a name, a scope, a threshold and the members to email");
    include_alert_rule_args(create);
    create.runs<run_alerts_rules_create>();

    // The update's own group lists nothing: its rule stands beside an embedded sentence.
    auto update = choice.add<Update>("update");
    update.about("Replace one rule's whole sentence; a flag left out is not kept from before")
        .arg(&Update::rule, rule_positional("The rule to replace"));
    include_alert_rule_args(update);
    update.runs<run_alerts_rules_update>();

    choice.add<Delete>("delete")
        .about("Remove one rule. Alerts the platform already recorded are kept")
        .arg(&Delete::rule, rule_positional("The rule to remove"))
        .runs<run_alerts_rules_delete>();
}

}  // namespace

void declare_alerts(Command& top) {
    Declare<Alerts> command(top);
    using namespace alerts;
    auto choice = command.subcommands(SubcommandRule::Required);

    choice.add<Show>("show").about(
        "What is breached now, the recent history, every disk the platform reads, and whether "
        "monitoring is connected")
        .runs<run_alerts_show>();

    // `rules` is both a listing and a parent. It has a handler for `alerts rules` typed alone, and
    // the Optional rule below is what allows that; with Required, the listing could not be
    // reached.
    auto rules = choice.add<Rules>("rules");
    rules.about(
        "Every rule as the sentence it describes, the members a rule may email, and the limits");
    rules.runs<run_alerts_rules>();
    declare_rules(rules.subcommands(SubcommandRule::Optional));
}

// The rule stated here is for `alerts` itself, which needs a subcommand; `rules` sets its own.
const TopLevelCommand kAlertsCommand{"alerts", "A company's disk alerts: what is breached now, and the rules that email members about it",
                                   SubcommandRule::Required, true, true, declare_alerts};

}  // namespace harbrix::cli
