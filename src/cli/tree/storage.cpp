#include "cli/tree/storage.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_storage(Command& top) {
    Declare<Storage> command(top, "");
}

}  // namespace harbrix::cli
