#pragma once
// Argument groups that several commands share, with the typed records their extraction builds.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/record_decl.hpp"

namespace harbrix::cli {

// The filters every sent-email archive list accepts, passed to the API as written.
struct SentEmailFilters {
    std::optional<std::string> kind;
    std::optional<std::string> tag;
    std::optional<std::string> context;
    std::optional<std::string> recipient;
    std::optional<std::string> since;
    std::optional<std::string> until;
};

// One archived email.
struct SentEmailShowArgs {
    std::string uuid;
};

void add_sent_email_filter_args(Declare<SentEmailFilters>& command);
void add_sent_email_show_args(Declare<SentEmailShowArgs>& command);

inline SentEmailFilters clone_sent_email_filters(const SentEmailFilters& filters) {
    return filters;
}

// The records of the file-copy and connection groups; their arguments are declared with
// those commands.
struct ClientIdentityFlags {
    std::string client_id;
    std::optional<std::filesystem::path> client_secret_file;
    bool client_secret_stdin = false;
};

struct LoginArgs {
    std::string environment;
    std::string user;
    std::optional<std::filesystem::path> key_file;
    bool password_stdin = false;
    std::optional<std::filesystem::path> password_file;
};

struct SyncArgs {
    std::string source;
    std::string destination;
    bool delete_ = false;  // --delete
    std::optional<std::uint64_t> max_delete;
    std::optional<std::filesystem::path> backup_dir;
    bool preview = false;
    bool with_wp_config = false;
    LoginArgs login;
};

struct ImportTarget {
    std::string import;
    std::string environment;
};

struct LimitArgs {
    std::optional<OldHostLimitsPreset> preset;
    std::optional<std::int64_t> connections;
    std::optional<std::string> speed_limit;
    std::optional<std::int64_t> requests_per_second;
    std::optional<std::int64_t> host_imports;
    std::optional<std::string> retry_wait;
};

// The six old-host limit arguments; the embedding command sets its own about text afterwards.
void define_limit_args(Declare<LimitArgs>& command);

// A repeating schedule as written: cron patterns (`--schedule`, repeatable), their zone and the
// end. Nothing is checked here; the command that builds the schedule request checks them.
struct ScheduleFlags {
    std::vector<std::string> patterns;
    std::optional<std::string> timezone;
    std::optional<std::string> until;
};

void define_schedule_flags(Declare<ScheduleFlags>& command);

}  // namespace harbrix::cli
