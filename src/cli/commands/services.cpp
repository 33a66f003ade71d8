#include "cli/commands/services.hpp"

namespace harbrix::cli {

void declare_services(Declare<Services>& /*command*/) {}

}  // namespace harbrix::cli
