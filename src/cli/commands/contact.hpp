#pragma once
// `harbrix contact`: carries a record of arguments. The arguments and subcommands are declared in
// declare_contact; the top-level table sets the about text and the command's settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Contact {};

void declare_contact(Declare<Contact>& command);

}  // namespace harbrix::cli
