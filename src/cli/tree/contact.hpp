#pragma once
// `harbrix contact`: a support message from a typed JSON request file, sent without an account.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Contact {
    std::string file;
};

void declare_contact(Command& command);
extern const TopLevelCommand kContactCommand;

}  // namespace harbrix::cli
