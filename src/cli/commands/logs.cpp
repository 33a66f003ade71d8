#include "cli/commands/logs.hpp"

namespace harbrix::cli {

void declare_logs(Declare<Logs>& /*command*/) {}

}  // namespace harbrix::cli
