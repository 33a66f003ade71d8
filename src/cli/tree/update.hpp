#pragma once
// `harbrix update`: report or install a newer release of this program.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Update {
    bool check = false;
};

void declare_update(Declare<Update>& command);

}  // namespace harbrix::cli
