#include "cli/tree/auth.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_auth(Command& top) {
    Declare<Auth> command(top, "");
}

}  // namespace harbrix::cli
