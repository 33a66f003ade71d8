#include "cli/tree/storage.hpp"

namespace harbrix::cli {

void declare_storage(Declare<Storage>& /*command*/) {}

}  // namespace harbrix::cli
