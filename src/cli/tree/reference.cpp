#include "cli/tree/reference.hpp"

namespace harbrix::cli {

void declare_reference(Declare<Reference>& /*command*/) {}

}  // namespace harbrix::cli
