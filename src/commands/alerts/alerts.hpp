#pragma once
// `harbrix alerts`: a company's alert screen, its rules as sentences, and the three rule writes.
// Every subcommand acts in the resolved company. A rule write reads the company's rules first,
// in a dry run too, so that it finds the rule it replaces, resolves the members named and
// describes the whole change before the gate.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::alerts {
struct Show;
struct Rules;
namespace rules {
struct Create;
struct Update;
struct Delete;
}  // namespace rules
}  // namespace harbrix::cli::alerts

namespace harbrix {

Status run_alerts_show(platform::Context& context, const GlobalOptions& globals, const cli::alerts::Show& args);
Status run_alerts_rules(platform::Context& context, const GlobalOptions& globals, const cli::alerts::Rules& args);
Status run_alerts_rules_create(platform::Context& context, const GlobalOptions& globals,
                               const cli::alerts::rules::Create& args);
Status run_alerts_rules_update(platform::Context& context, const GlobalOptions& globals,
                               const cli::alerts::rules::Update& args);
Status run_alerts_rules_delete(platform::Context& context, const GlobalOptions& globals,
                               const cli::alerts::rules::Delete& args);

}  // namespace harbrix
