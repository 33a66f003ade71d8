/*
 * Defines declare_resource_report with an empty body, so calling it declares nothing.
 */
#include "cli/commands/resource_report.hpp"

namespace harbrix::cli {

void declare_resource_report(Declare<ResourceReport>& /*command*/) {}

}  // namespace harbrix::cli
