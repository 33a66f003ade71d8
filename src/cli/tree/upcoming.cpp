#include "cli/tree/upcoming.hpp"

namespace harbrix::cli {

void declare_upcoming(Declare<Upcoming>& /*command*/) {}

}  // namespace harbrix::cli
