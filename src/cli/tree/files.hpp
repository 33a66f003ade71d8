#pragma once
// `harbrix files`: the environment's files worked on from this computer over its SFTP login
// (listing, copying, folders, one-way pull and push, two-way sync, a read-only mount and the
// connection settings), and `files import`, the server-side copy of a site's files from an old
// host. Passwords and keys come only from private files or standard input. declare_files declares
// its subcommands; the top-level table then sets its about text and settings.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/groups.hpp"
#include "cli/record_decl.hpp"

namespace harbrix::cli {
namespace files {

// Environment-side paths (env:/path where the help says so) pass through as typed; the handler
// reads them.
struct LsArgs {
    std::string path = "/";
    bool recursive = false;
    LoginArgs login;
};
struct CopyArgs {
    std::string source;
    std::string target;
    LoginArgs login;
};
struct MkdirArgs {
    std::string path;
    LoginArgs login;
};
struct MoveArgs {
    std::string source;
    std::string target;
    LoginArgs login;
};
struct RmArgs {
    std::string path;
    bool recursive = false;
    LoginArgs login;
};
// `pull` and `push` both yield SyncArgs; each leaf names its own handler, which knows the way.

// `sync`: --two-way is required by the help text only; refusing a sync without it is the handler's,
// as are the number in max_delete_percent and its default of 50.
struct TwoWayArgs {
    std::string remote;
    std::string local;
    bool two_way = false;
    std::optional<std::string> max_delete_percent;
    bool resync = false;
    bool with_wp_config = false;
    bool preview = false;
    LoginArgs login;
};
struct MountArgs {
    std::string remote;
    std::string mountpoint;
    LoginArgs login;
};
// Signs in with a key or the SSH agent only: it takes no password option.
struct ConnectArgs {
    std::string environment;
    std::string user;
    std::optional<std::filesystem::path> key_file;
};

// `files import`: every field is optional to the parser; the handler asks in the terminal for
// what is missing or, with --no-input, names it. The limits' ranges are held after parsing.
struct ImportStartArgs {
    std::optional<std::string> environment;
    std::optional<std::string> application;
    std::optional<std::string> connection;
    std::optional<std::string> from;
    std::optional<std::string> source;
    std::optional<std::string> to;
    LimitArgs limits;
    bool without_undo_point = false;
    ScheduleFlags schedule;
    bool mirror = false;
    std::optional<std::int64_t> max_delete;
    bool preview_deletes = false;
    std::uint64_t timeout = 1800;  // seconds
    SignInArgs sign_in;
};

// `stop`, `undo`, `run-now`, `pause` and `resume` yield ImportTarget; each names its own handler.
namespace imports {
struct List {
    std::string environment;
};
struct Status {
    std::string import;
    std::string environment;
    bool wait = false;
    std::uint64_t timeout = 1800;  // seconds
};
}  // namespace imports

struct ScheduleEditArgs {
    ImportTarget target;
    ScheduleFlags schedule;
    bool no_until = false;
};

}  // namespace files

struct Files {};

void define_login_args(Declare<LoginArgs>& command);
void define_sync_args(Declare<SyncArgs>& command);

void declare_files(Command& command);
extern const TopLevelCommand kFilesCommand;
// The subcommands of `files import`, the last subcommand of `files`.
void declare_files_import(Command& import);

}  // namespace harbrix::cli
