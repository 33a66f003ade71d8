#pragma once
// `harbrix services`: the services declared on one environment. declare_services declares its
// argument; the top-level table then sets its about text and settings.

#include <string>

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Services {
    std::string environment;
};

void declare_services(Command& command);
extern const TopLevelCommand kServicesCommand;

}  // namespace harbrix::cli
