#include "cli/tree/email.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_email(Command& top) {
    Declare<Email> command(top, "");
}

}  // namespace harbrix::cli
