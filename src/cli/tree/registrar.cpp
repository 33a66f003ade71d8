#include "cli/tree/registrar.hpp"

namespace harbrix::cli {

void declare_registrar(Declare<Registrar>& /*command*/) {}

}  // namespace harbrix::cli
