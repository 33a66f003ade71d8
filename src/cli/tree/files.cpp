#include "cli/tree/files.hpp"

namespace harbrix::cli {

void declare_files(Declare<Files>& /*command*/) {}

}  // namespace harbrix::cli
