#include "cli/commands/contact.hpp"

namespace harbrix::cli {

void declare_contact(Declare<Contact>& /*command*/) {}

}  // namespace harbrix::cli
