#pragma once
// `harbrix repository`: a company's GitHub connections for application source. The callback URL
// that finishes a hand-off comes from a private file or standard input, never from an argument.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

namespace repository {

struct Detect {
    std::string connection;
    std::string selection;
    std::optional<std::string> root;
    std::optional<std::string> branch;
};
struct DetectArchive {
    std::string file;
    std::optional<std::string> root;
};
struct List {};
struct Connect {};
// Which source is used when neither or both are given is the handler's call.
struct Complete {
    std::optional<std::filesystem::path> callback_file;
    bool callback_stdin = false;
};
struct Repositories {
    std::string connection;
};
struct Branches {
    std::string connection;
    std::int64_t repository = 0;
};
struct Select {
    std::string connection;
    std::int64_t repository = 0;
    std::optional<std::string> branch;  // the repository's default when absent
    std::optional<std::string> config_path;
};
struct Resync {
    std::string connection;
    std::string selection;
};
struct Revoke {
    std::string connection;
};

}  // namespace repository

struct Repository {};

void declare_repository(Command& command);
extern const TopLevelCommand kRepositoryCommand;

}  // namespace harbrix::cli
