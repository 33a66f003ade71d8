#pragma once
// `harbrix backups`: an environment's backup status and the fresh backups it has asked for.
// Without a subcommand it is the status report of its own optional environment.
// declare_backups declares its subcommands and argument; the top-level table then sets its about
// text and settings.

#include <optional>
#include <string>

#include "cli/record_decl.hpp"

namespace harbrix::cli {
namespace backups {

struct Requests {
    std::string environment;
};

struct RequestShow {
    std::string environment;
    std::string request;
};

// Asking for a fresh backup is a write.
struct Request {
    std::string environment;
};

}  // namespace backups

struct Backups {
    // The environment of the status report; a subcommand takes its own after its name.
    std::optional<std::string> environment;
};

void declare_backups(Command& command);
extern const TopLevelCommand kBackupsCommand;

}  // namespace harbrix::cli
