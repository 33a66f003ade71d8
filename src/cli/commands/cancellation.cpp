#include "cli/commands/cancellation.hpp"

namespace harbrix::cli {

void declare_cancellation(Declare<Cancellation>& /*command*/) {}

}  // namespace harbrix::cli
