#pragma once
// `harbrix resource-report`: carries its subcommand choice. declare_resource_report declares its
// arguments and subcommands; the top-level table then sets its about text and settings. The choice
// is held in a field `command` (a record with no argument group of its own), declared with
// choice(&X::command).

#include "cli/declare.hpp"

namespace harbrix::cli {

struct ResourceReport {};

void declare_resource_report(Declare<ResourceReport>& command);

}  // namespace harbrix::cli
