#include "cli/commands/domain.hpp"

namespace harbrix::cli {

void declare_domain(Declare<Domain>& /*command*/) {}

}  // namespace harbrix::cli
