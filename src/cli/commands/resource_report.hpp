#pragma once
// `harbrix resource-report`: carries its subcommand choice. The arguments and subcommands are declared in
// declare_resource_report; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct ResourceReport {};

void declare_resource_report(Declare<ResourceReport>& command);

}  // namespace harbrix::cli
