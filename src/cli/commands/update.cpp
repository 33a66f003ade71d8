#include "cli/commands/update.hpp"

namespace harbrix::cli {

void declare_update(Declare<Update>& /*command*/) {}

}  // namespace harbrix::cli
