#pragma once
// `harbrix login`: browser sign-in that stores a credential for the profile.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Login {
    std::optional<std::string> client_id;
    bool no_browser = false;
};

void declare_login(Command& command);
extern const TopLevelCommand kLoginCommand;

}  // namespace harbrix::cli
