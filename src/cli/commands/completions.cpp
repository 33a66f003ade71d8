#include "cli/commands/completions.hpp"

namespace harbrix::cli {

void declare_completions(Declare<Completions>& /*command*/) {}

}  // namespace harbrix::cli
