#include "cli/commands/repository.hpp"

namespace harbrix::cli {

void declare_repository(Declare<Repository>& /*command*/) {}

}  // namespace harbrix::cli
