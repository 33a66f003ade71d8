#pragma once
// `harbrix dev`: a local copy of one WordPress site with its database, run with Docker. Every
// subcommand but `prepare` works on the copy in the current folder when no folder is named.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

// The SFTP sign-in the site's files are pulled with; no key and no password means the SSH agent.
struct DevSignIn {
    std::string user;
    std::optional<std::filesystem::path> key_file;
    bool password_stdin = false;
    std::optional<std::filesystem::path> password_file;
};

void define_dev_sign_in_args(Declare<DevSignIn>& command);

namespace dev {

struct Prepare {
    std::string folder;
    std::string environment;
    std::string database;
    std::string from;  // "env:/path"
    DevSignIn sign_in;
};
struct Start {
    std::optional<std::string> folder;
};
struct Status {
    std::optional<std::string> folder;
};
struct Stop {
    std::optional<std::string> folder;
};
struct Refresh {
    std::optional<std::string> folder;
    DevSignIn sign_in;
};
struct Delete {
    std::optional<std::string> folder;
};

}  // namespace dev

struct Dev {};

void declare_dev(Command& command);
extern const TopLevelCommand kDevCommand;

}  // namespace harbrix::cli
