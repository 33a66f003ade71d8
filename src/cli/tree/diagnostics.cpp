#include "cli/tree/diagnostics.hpp"

namespace harbrix::cli {

void declare_diagnostics(Declare<Diagnostics>& /*command*/) {}

}  // namespace harbrix::cli
