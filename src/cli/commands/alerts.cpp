#include "cli/commands/alerts.hpp"

namespace harbrix::cli {

void declare_alerts(Declare<Alerts>& /*command*/) {}

}  // namespace harbrix::cli
