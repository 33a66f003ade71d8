#include "cli/tree/environments.hpp"

namespace harbrix::cli {

void declare_environments(Declare<Environments>& /*command*/) {}

}  // namespace harbrix::cli
