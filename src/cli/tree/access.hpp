#pragma once
// `harbrix access`: an environment's access surface: its settings, its SFTP logins with their
// public keys and passwords, the grants of those logins and the recent login attempts. A
// login's password comes only from a private file or standard input. declare_access declares
// its subcommands; the top-level table then sets its about text and settings.

#include <filesystem>
#include <optional>
#include <string>

#include "cli/record_decl.hpp"

namespace harbrix::cli {
namespace access {

struct Settings {
    std::string environment;
};
struct AccessSettingsSetArgs {
    std::string environment;
    OnOffSwitch password = OnOffSwitch::Off;
    OnOffSwitch sftp_only = OnOffSwitch::Off;
};
struct Recover {
    std::string environment;
};
struct Users {
    std::string environment;
};
// `user-show`
struct User {
    std::string environment;
    std::string uuid;
};
// Absent switches and an absent name leave that part of the login as it is.
struct AccessUserSetArgs {
    std::string environment;
    std::string access_user;
    std::optional<std::string> name;
    std::optional<OnOffSwitch> enabled;
    std::optional<OnOffSwitch> read_only;
};
struct Grants {
    std::string environment;
};
struct Grant {
    std::string environment;
    std::string user;
    std::string access_user;
};
struct UnGrant {
    std::string environment;
    std::string grant;
};
struct Received {};
struct Logins {
    std::string environment;
};

// `user add` and `user remove`: the environment's own login accounts.
namespace user {
struct Add {
    std::string environment;
    std::string username;
    std::string name;
    std::optional<std::string> key_name;
    std::string public_key_file;
};
struct Remove {
    std::string environment;
    std::string access_user;
};
}  // namespace user

namespace key {
struct Add {
    std::string environment;
    std::string access_user;
    std::string name;
    std::string public_key_file;
};
struct Remove {
    std::string environment;
    std::string access_user;
    std::string key;
};
}  // namespace key

namespace password {
// Neither source, or both, is the handler's to refuse.
struct Set {
    std::string environment;
    std::string access_user;
    std::optional<std::filesystem::path> password_file;
    bool password_stdin = false;
};
struct Clear {
    std::string environment;
    std::string access_user;
};
}  // namespace password

}  // namespace access

struct Access {};

void declare_access(Command& command);
extern const TopLevelCommand kAccessCommand;

}  // namespace harbrix::cli
