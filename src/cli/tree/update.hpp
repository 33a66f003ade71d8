#pragma once
// `harbrix update`: report or install a newer release of this program.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Update {
    bool check = false;
};

void declare_update(Command& command);
extern const TopLevelCommand kUpdateCommand;

}  // namespace harbrix::cli
