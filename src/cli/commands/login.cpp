#include "cli/commands/login.hpp"

namespace harbrix::cli {

void declare_login(Declare<Login>& /*command*/) {}

}  // namespace harbrix::cli
