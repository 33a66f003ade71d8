#include "cli/commands/storage_class.hpp"

namespace harbrix::cli {

void declare_storage_class(Declare<StorageClass>& /*command*/) {}

}  // namespace harbrix::cli
