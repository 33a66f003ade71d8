#pragma once
// `harbrix alerts`: a company's disk alerts and the rules that email members about them.
// declare_alerts declares its subcommands; the top-level table then sets its about text and
// settings.

#include <optional>
#include <string>
#include <variant>

#include "cli/declare.hpp"

namespace harbrix::cli {

// The sentence one rule is. A create and an update take the same sentence because the API
// replaces a rule whole: an option left out of an update is not kept from before, so there is
// no "unchanged" state. The handler checks every value.
struct AlertRuleArgs {
    std::optional<std::string> name;
    bool all_environments = false;
    std::optional<std::string> environment;
    std::optional<std::string> threshold;
    // One text; the handler splits it at its commas.
    std::optional<std::string> recipient;
    bool disabled = false;
};

namespace alerts {

struct Show {};

namespace rules {
struct Create {
    AlertRuleArgs args;
};
struct Update {
    std::string rule;
    AlertRuleArgs args;
};
struct Delete {
    std::string rule;
};
}  // namespace rules

}  // namespace alerts

using AlertRuleCommand =
    std::variant<alerts::rules::Create, alerts::rules::Update, alerts::rules::Delete>;

namespace alerts {

// Alone, the rule listing.
struct Rules {
    std::optional<AlertRuleCommand> command;
};

}  // namespace alerts

using AlertsCommand = std::variant<alerts::Show, alerts::Rules>;

struct Alerts {
    AlertsCommand command;
};

void declare_alerts(Declare<Alerts>& command);

}  // namespace harbrix::cli
