#pragma once
// `harbrix watch`: environments reconciling, in a terminal screen.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

// Empty means every environment in the company.
struct Watch {
    std::vector<std::string> environments;
};

void declare_watch(Command& command);
extern const TopLevelCommand kWatchCommand;

}  // namespace harbrix::cli
