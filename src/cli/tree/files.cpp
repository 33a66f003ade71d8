#include "cli/tree/files.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_files(Command& top) {
    Declare<Files> command(top, "");
}

}  // namespace harbrix::cli
