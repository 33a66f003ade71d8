#include "cli/tree/platform.hpp"

namespace harbrix::cli {

void declare_platform(Declare<Platform>& /*command*/) {}

}  // namespace harbrix::cli
