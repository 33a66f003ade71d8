#include "cli/tree/whoami.hpp"

namespace harbrix::cli {

void declare_whoami(Declare<Whoami>& /*command*/) {}

}  // namespace harbrix::cli
