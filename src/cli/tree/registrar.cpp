#include "cli/tree/registrar.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_registrar(Command& top) {
    Declare<Registrar> command(top, "");
}

}  // namespace harbrix::cli
