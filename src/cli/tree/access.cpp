#include "cli/tree/access.hpp"

namespace harbrix::cli {

void declare_access(Declare<Access>& /*command*/) {}

}  // namespace harbrix::cli
