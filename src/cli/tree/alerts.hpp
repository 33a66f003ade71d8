#pragma once
// `harbrix alerts`: a company's disk alerts and the rules that email members about them.
// declare_alerts declares its subcommands; the top-level table then sets its about text and
// settings.

#include <optional>
#include <string>

#include "cli/record_decl.hpp"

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
    AlertRuleArgs definition;
};
struct Update {
    std::string rule;
    AlertRuleArgs definition;
};
struct Delete {
    std::string rule;
};
}  // namespace rules

}  // namespace alerts

namespace alerts {

// Alone, the rule listing.
struct Rules {};

}  // namespace alerts

struct Alerts {};

void declare_alerts(Command& command);
extern const TopLevelCommand kAlertsCommand;

}  // namespace harbrix::cli
