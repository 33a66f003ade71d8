#include "cli/tree/application.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_application(Command& top) {
    Declare<Application> command(top, "");
}

}  // namespace harbrix::cli
