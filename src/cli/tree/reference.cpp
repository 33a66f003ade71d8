#include "cli/tree/reference.hpp"

#include "cli/declare.hpp"
#include "commands/reference/reference.hpp"

namespace harbrix::cli {

void declare_reference(Command& top) {
    Declare<Reference> command(top, "");
    command.runs<run_reference>();
}

}  // namespace harbrix::cli
