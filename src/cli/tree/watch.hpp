#pragma once
// `harbrix watch`: environments reconciling, in a terminal screen.

#include "cli/declare.hpp"

namespace harbrix::cli {

// Empty means every environment in the company.
struct Watch {
    std::vector<std::string> environments;
};

void declare_watch(Declare<Watch>& command);

}  // namespace harbrix::cli
