#include "cli/tree/platform.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_platform(Command& top) {
    Declare<Platform> command(top, "");
}

}  // namespace harbrix::cli
