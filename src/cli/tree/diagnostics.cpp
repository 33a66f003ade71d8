#include "cli/tree/diagnostics.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_diagnostics(Command& top) {
    Declare<Diagnostics> command(top, "");
}

}  // namespace harbrix::cli
