#pragma once
// `harbrix contact`: carries a record of arguments. declare_contact declares its arguments and
// subcommands; the top-level table then sets its about text and settings.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Contact {};

void declare_contact(Declare<Contact>& command);

}  // namespace harbrix::cli
