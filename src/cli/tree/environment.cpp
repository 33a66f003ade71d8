#include "cli/tree/environment.hpp"

namespace harbrix::cli {

void declare_environment(Declare<Environment>& /*command*/) {}

}  // namespace harbrix::cli
