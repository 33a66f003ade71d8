#include "cli/commands/dev.hpp"

namespace harbrix::cli {

void declare_dev(Declare<Dev>& /*command*/) {}

}  // namespace harbrix::cli
