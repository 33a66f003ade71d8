#include "cli/tree/access.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_access(Command& top) {
    Declare<Access> command(top, "");
}

}  // namespace harbrix::cli
