#pragma once
// `harbrix platform`: the operator surface across every company. declare_platform declares its
// 43 subcommands in their fixed order; the top-level table then sets its about text and
// settings. The administration and commercial subcommands stand directly under `platform` like
// every other one. A nested group's leaves live in a namespace named after the group.
//
// Identifiers stay text here and are judged when the command runs; only the four UUID options
// of `move` are read as UUIDs while parsing. A `--file` only names a request document, which
// the handler reads.

#include <cstdint>
#include <optional>
#include <string>

#include "cli/groups.hpp"
#include "cli/record_decl.hpp"
#include "cli/value_types.hpp"
#include "clock/timestamp.hpp"

namespace harbrix::cli {
namespace platform_command {

// Administration.
struct CompanyAdd {
    std::string file;
};
struct CompanyMemberAdd {
    std::string file;
};
struct AlertSettingsSet {
    std::string file;
};
struct YahooFeedbackSet {
    std::string file;
};
struct UserClose {
    std::string user;
    std::string file;
};
namespace database_pools {
struct Show {
    std::string cluster;
};
struct Set {
    std::string cluster;
    std::string file;
};
}  // namespace database_pools
struct SecurityCompromiseRaise {
    std::string file;
};
struct SecurityCompromiseResolve {
    std::string notice;
};

namespace runtime_versions {
struct Preview {
    std::string type;
    std::string line;
};
struct State {
    std::string type;
    std::string line;
    std::string file;
};
struct Announce {
    std::string type;
    std::string line;
    std::string file;
};
struct Retire {
    std::string type;
    std::string line;
    std::string file;
};
struct Evacuate {
    std::string type;
    std::string line;
    std::string file;
};
}  // namespace runtime_versions

// Commercial.
struct CompanyPool {};
struct CompanyPoolActivate {};
struct CompanyNvmeBlocks {};
struct CompanyNvmeBlocksSet {
    // At least 1. Whether it lowers the recorded holding is the API's to refuse.
    std::int64_t blocks = 0;
    std::optional<OffsetDateTime> usable_from;
};
struct DiscountPreview {
    std::string code;
    std::optional<std::string> package;
};
struct StorageAccounting {
    std::optional<std::string> period;
};

namespace email {
struct Blocklist {};
struct BlocklistAck {
    std::string incident;
    OnOffSwitch acknowledged = OnOffSwitch::Off;
    std::int64_t mute_hours = 0;  // 0 to 168
};
struct Dmarc {};
struct DmarcSet {
    OnOffSwitch enabled = OnOffSwitch::Off;
    // Absent: the configured mailbox is kept.
    std::optional<std::string> mailbox;
};
struct DmarcReplay {
    std::string report;
};
struct Signals {};
struct Postmaster {};
}  // namespace email

// Whether a reason is given is the handler's to decide for each domain write.
namespace domain {
struct Show {
    std::string claim;
};
struct Attest {
    std::string claim;
    std::optional<std::string> reason;
};
struct Revoke {
    std::string claim;
    std::optional<std::string> reason;
};
// The receiving client is the global --company.
struct Transfer {
    std::string claim;
    std::optional<std::string> reason;
};
// Evidence: every member is required. The two instants stay text.
struct PurgeAttestArgs {
    std::string claim;
    std::int64_t generation = 0;  // at least 1
    std::string parent_zone;
    std::string provider_account;
    std::string provider_zone;
    std::string basis;
    std::string evidence;
    std::string observed_at;
    std::string expires_at;
};
struct PurgeRevokeArgs {
    std::string claim;
    std::optional<std::string> reason;
};
}  // namespace domain
struct DomainLookup {
    std::string hostname;
};

// Companies, users and the platform reads. The instants of `purchases` are the handler's to
// judge.
struct Purchases {
    std::string from;
    std::string to;
    std::optional<std::int64_t> limit;
    std::optional<std::string> cursor;
};
struct CompanyClosure {
    std::string slug;
};
struct CompanyCloseArgs {
    std::string slug;
    std::optional<std::string> reason;
};
struct CompanyCloseAcceptArgs {
    std::string slug;
};
struct UserClosure {
    std::string user;
};
struct CompanyActivity {
    std::string slug;
};
struct CompanyActivityShow {
    std::string slug;
    std::string activity;
};

// Seed texts (modes, scopes, workload words, the content contract path) are converted and
// checked when the command runs.
namespace seed {
struct List {};
struct Words {};
struct WordAdd {
    std::string position;  // "adjective" or "noun", as typed
    std::string word;
    std::optional<std::string> description;
};
struct Word {
    std::string word;
    OnOffSwitch enabled = OnOffSwitch::Off;
};
struct Add {
    std::string workload_type;
    std::string scope;
    std::string preparation_mode;
};
struct Update {
    std::string seed;
    std::string preparation_mode;
};
struct Consumption {
    std::string seed;
    OnOffSwitch enabled = OnOffSwitch::Off;
};
struct Promote {
    std::string seed;
    std::string version;
};
struct VersionAdd {
    std::string seed;
    std::string source_release;
    std::string source_commit;
    std::string source_checksum;
    std::string recipe_revision;
    std::string runtime_image_digest;
    std::string content_contract;
    std::optional<std::string> release;
};
struct PlacementAdd {
    std::string seed;
    std::string version;
    std::string cluster;
    std::string preparation_mode;
    std::int64_t minimum_size = 0;  // MiB, at least 1
    std::optional<std::string> source_storage_class;
};
struct PlacementBuild {
    PlacementPath path;
    std::optional<std::string> source_storage_class;
};
struct PlacementRetire {
    PlacementPath path;
};
struct PlacementDiagnostics {
    std::string seed;
    std::string version;
    std::string placement;
};
}  // namespace seed

struct GithubApp {};
struct YahooFeedback {};
struct Schema {
    std::string kind;
    std::string version;
};
struct Alerts {};
struct AlertAdd {
    std::string email;
};
struct Alert {
    std::string action;  // "enable", "disable" or "remove"
    std::string recipient;
};
struct AlertTest {};
struct SentEmail {
    SentEmailFilters filters;
};
struct SentEmailShow {
    SentEmailShowArgs email;
};
struct ConsumerDeclarations {};
struct PostgresExtensions {};
struct Users {
    std::optional<std::string> search;
};
namespace user_roles {
struct Set {
    std::string uuid;
    std::string file;
};
}  // namespace user_roles

// The digests and reasons a confirmation needs are optional here: the handlers require them.
namespace deletion {
struct Inventory {
    std::string cancellation;
};
struct DeletionApproveArgs {
    std::string cancellation;
    std::optional<std::string> digest;
    std::optional<std::string> export_;  // --export
    bool delete_backups = false;
    bool retire_tenant_secrets = false;
};
struct Teardown {
    std::string cancellation;
};
struct AcceptUnverified {
    std::string cancellation;
    std::optional<std::string> reason;
};
}  // namespace deletion

namespace move {
struct NodeMoveArgs {
    std::string environment;
    std::string workload;
    Uuid destination;
    std::optional<std::string> digest;
    std::optional<std::string> staged_files_sha256;
};
struct StorageMoveArgs {
    std::string environment;
    Uuid storage_class;
    MeasurementArgs measurement;
    std::optional<std::string> files_digest;
    std::optional<std::string> database_digest;
    std::optional<std::int64_t> hold_deadline_minutes;  // 1 to 1440
};
// Which of the three UUIDs name which migration is the handler's to check.
struct VolumeMoveArgs {
    std::string environment;
    std::optional<Uuid> storage_class;
    std::optional<Uuid> source_binding;
    std::optional<Uuid> destination_bucket;
    MeasurementArgs measurement;
    std::optional<std::string> digest;
};
struct PoolTenant {
    std::string environment;
    std::string pool;  // a UUID or a slug
};
struct VolumeReturn {
    VolumeDecisionArgs decision;
};
struct VolumeRetire {
    VolumeDecisionArgs decision;
};
struct StorageRetireArgs {
    std::string environment;
    Uuid storage_class;
    std::optional<std::string> files_digest;
    std::optional<std::string> database_digest;
    std::optional<std::string> early_reason;
};
}  // namespace move

namespace operations {
struct List {
    std::optional<std::string> kind;
};
struct Show {
    std::string operation;
};
}  // namespace operations

struct Companies {
    std::optional<std::string> search;
    std::optional<std::string> state;
};

}  // namespace platform_command

struct Platform {};

void declare_platform(Command& command);
extern const TopLevelCommand kPlatformCommand;

}  // namespace harbrix::cli
