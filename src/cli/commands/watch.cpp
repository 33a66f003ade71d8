#include "cli/commands/watch.hpp"

namespace harbrix::cli {

void declare_watch(Declare<Watch>& /*command*/) {}

}  // namespace harbrix::cli
