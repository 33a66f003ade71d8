#include "cli/commands/system.hpp"

namespace harbrix::cli {

void declare_system(Declare<System>& /*command*/) {}

}  // namespace harbrix::cli
