#include "cli/tree/environment.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_environment(Command& top) {
    Declare<Environment> command(top, "");
}

}  // namespace harbrix::cli
