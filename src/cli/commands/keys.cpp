#include "cli/commands/keys.hpp"

namespace harbrix::cli {

void declare_keys(Declare<Keys>& /*command*/) {}

}  // namespace harbrix::cli
