#include "cli/tree/contact.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/contact/contact.hpp"

namespace harbrix::cli {

void declare_contact(Command& top) {
    Declare<Contact> command(top);
    // The request is a file so the message and its sender's details never sit in argv.
    command.arg(&Contact::file, option("file", "file").value_name("FILE").required()).runs<run_contact>();
}

const TopLevelCommand kContactCommand{"contact", "Send a support contact message using a typed JSON request, without an account",
                                   SubcommandRule::None, false, false, declare_contact};

}  // namespace harbrix::cli
