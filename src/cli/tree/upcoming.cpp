#include "cli/tree/upcoming.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_upcoming(Command& top) {
    Declare<Upcoming> command(top, "");
}

}  // namespace harbrix::cli
