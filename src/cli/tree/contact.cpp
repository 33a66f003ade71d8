#include "cli/tree/contact.hpp"

namespace harbrix::cli {

void declare_contact(Declare<Contact>& command) {
    // The request is a file so the message and its sender's details never sit in argv.
    command.arg(&Contact::file, option("file", "file").value_name("FILE").required());
}

}  // namespace harbrix::cli
