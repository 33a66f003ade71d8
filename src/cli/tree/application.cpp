#include "cli/tree/application.hpp"

namespace harbrix::cli {

void declare_application(Declare<Application>& /*command*/) {}

}  // namespace harbrix::cli
