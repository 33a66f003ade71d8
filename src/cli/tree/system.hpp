#pragma once
// `harbrix system`: platform-wide operator reads, without a company scope.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

namespace system_command {
struct Info {};
struct Orphans {};
}  // namespace system_command

struct System {};

void declare_system(Command& command);
extern const TopLevelCommand kSystemCommand;

}  // namespace harbrix::cli
