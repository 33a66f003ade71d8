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

// How a file import signs in to the old host: a password from standard input or a private
// file, a private key, or a key pair the platform makes. At most one of the four.
struct SignInArgs {
    bool password_stdin = false;
    std::optional<std::filesystem::path> password_file;
    std::optional<std::filesystem::path> key_file;
    bool generate_key = false;
    bool no_input = false;
};

// The terms of one paid registrar operation: the quote and the price the customer consents
// to, carried back exactly as typed, and how long the operation runs.
struct RegistrarOperationArgs {
    std::string quote;
    std::string amount;
    std::string currency;
    std::int64_t period = 1;  // years, 1 to 10
    // "hosting-managed", "external-nameservers" or "provider-default".
    std::optional<std::string> dns;
    // The comma-separated list as typed; splitting and counting it is the handler's.
    std::optional<std::string> nameservers;
    bool accept_terms = false;
};

// The registrant contact a registration or a transfer names. Which fields a registration
// needs is for the handler and the API to say.
struct RegistrarRegistrantArgs {
    std::optional<std::string> name;
    std::optional<std::string> email;
    std::optional<std::string> country;
    std::optional<std::string> province;
    std::optional<std::string> contact;
    std::optional<std::string> postal_code;
    std::optional<std::string> address1;
    std::optional<std::string> address2;
    std::optional<std::string> address3;
    std::optional<std::string> city;
};

// Where a customer's secret manager is.
struct ConnectionTargetFlags {
    std::string provider;
    std::string endpoint;
    std::string project_id;
    std::string remote_environment;
    std::optional<std::filesystem::path> ca_file;
};

// One mapping of a remote key onto a declared secret name.
struct LinkFlags {
    std::string name;
    std::string remote_path;
    std::string remote_key;
};

// The operator's storage figures, measured on the mounted filesystem, that a storage or volume
// move carries to the API.
struct MeasurementArgs {
    std::optional<std::int64_t> source_used_bytes;
    std::optional<std::int64_t> source_free_bytes;
    std::optional<std::int64_t> staging_free_bytes;
    bool staging_node_pressure = false;
};

void add_measurement_args(Declare<MeasurementArgs>& command);

// The three parents one seed placement is addressed by.
struct PlacementPath {
    std::string seed;
    std::string version;
    std::string placement;
};

void add_placement_path_args(Declare<PlacementPath>& command);

// A decision on one volume migration: the return to its source or the retirement of its
// rollback material. The digest and reason a confirmation needs are the handler's to require.
struct VolumeDecisionArgs {
    std::string environment;
    std::string migration;
    std::optional<std::string> digest;
    std::optional<std::string> early_reason;
};

void add_volume_decision_args(Declare<VolumeDecisionArgs>& command);

}  // namespace harbrix::cli
