#include "cli/tree/auth.hpp"

namespace harbrix::cli {

void declare_auth(Declare<Auth>& /*command*/) {}

}  // namespace harbrix::cli
