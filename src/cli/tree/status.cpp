#include "cli/tree/status.hpp"

namespace harbrix::cli {

void declare_status(Declare<Status>& /*command*/) {}

}  // namespace harbrix::cli
