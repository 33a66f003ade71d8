#pragma once
// `harbrix keys`: the account's personal SSH keys. One command whose positional words pick
// the verb: none lists, `remove UUID` removes.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Keys {
    std::vector<std::string> args;
    std::optional<std::string> name;
    std::optional<std::string> public_key_file;
    std::optional<std::string> current_password_file;
    bool current_password_stdin = false;
};

void declare_keys(Command& command);
extern const TopLevelCommand kKeysCommand;

}  // namespace harbrix::cli
