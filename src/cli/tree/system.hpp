#pragma once
// `harbrix system`: platform-wide operator reads, without a company scope.

#include "cli/declare.hpp"

namespace harbrix::cli {

namespace system_command {
struct Info {};
struct Orphans {};
}  // namespace system_command

using SystemCommand = std::variant<system_command::Info, system_command::Orphans>;

struct System {
    SystemCommand command;
};

void declare_system(Declare<System>& command);

}  // namespace harbrix::cli
