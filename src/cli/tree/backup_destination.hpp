#pragma once
// `harbrix backup-destination`: the company's own backup bucket. Without a subcommand it shows
// the destination. The secret key never comes from an argument: `set` names a private file or
// standard input, which the handler reads. declare_backup_destination declares its subcommands;
// the top-level table then sets its about text and settings.

#include <filesystem>
#include <optional>
#include <string>

#include "cli/record_decl.hpp"

namespace harbrix::cli {
namespace backup_destination {

struct Show {};

struct Set {
    std::string endpoint;
    std::string bucket;
    std::string region;
    std::string access_key_id;
    // Exactly one of the two is the handler's rule, checked when it reads the key.
    std::optional<std::filesystem::path> secret_key_file;
    bool secret_key_stdin = false;
    std::optional<std::string> prefix;
    bool arm = false;
};

struct Remove {};

}  // namespace backup_destination

struct BackupDestination {};

void declare_backup_destination(Command& command);
extern const TopLevelCommand kBackupDestinationCommand;

}  // namespace harbrix::cli
