#include "cli/commands/backups.hpp"

namespace harbrix::cli {

void declare_backups(Declare<Backups>& /*command*/) {}

}  // namespace harbrix::cli
