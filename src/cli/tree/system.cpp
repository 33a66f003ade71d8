#include "cli/tree/system.hpp"

namespace harbrix::cli {

void declare_system(Declare<System>& command) {
    auto choice = command.choice(&System::command);
    choice.add<system_command::Info>("info").about("API status and version");
    choice.add<system_command::Orphans>("orphans").about(
        "Namespaces and secret folders that no live environment owns");
}

}  // namespace harbrix::cli
