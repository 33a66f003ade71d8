#include "cli/commands/compliance.hpp"

namespace harbrix::cli {

void declare_compliance(Declare<Compliance>& /*command*/) {}

}  // namespace harbrix::cli
