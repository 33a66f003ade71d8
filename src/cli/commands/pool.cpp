#include "cli/commands/pool.hpp"

namespace harbrix::cli {

void declare_pool(Declare<Pool>& /*command*/) {}

}  // namespace harbrix::cli
