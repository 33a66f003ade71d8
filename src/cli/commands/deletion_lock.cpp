#include "cli/commands/deletion_lock.hpp"

namespace harbrix::cli {

void declare_deletion_lock(Declare<DeletionLock>& /*command*/) {}

}  // namespace harbrix::cli
