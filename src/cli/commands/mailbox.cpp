#include "cli/commands/mailbox.hpp"

namespace harbrix::cli {

void declare_mailbox(Declare<Mailbox>& /*command*/) {}

}  // namespace harbrix::cli
