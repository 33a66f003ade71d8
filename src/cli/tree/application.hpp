#pragma once
// `harbrix application`: the applications that run inside an environment. Every subcommand sits
// directly under `application`, in the order of the group's help listing; only `site-user` has a
// nested act. Identifiers are texts as typed: the API says whether they name anything.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Application {};

namespace application {

// The group's reads and smaller writes.
struct MigrateHtaccess {
    std::filesystem::path file;
};
struct ComponentSettings {
    std::string environment;
    std::string uuid;
    std::string file;  // the JSON request file, as typed
};
struct List {
    std::string environment;
};
struct PublicKey {
    std::string environment;
    std::string uuid;
};
struct Capacity {
    std::string environment;
    std::string uuid;
};
struct SpeedCheck {
    std::string environment;
    std::string uuid;
};
struct Show {
    std::string environment;
    std::string uuid;
};

// Deployments and builds.
struct Deployment {
    std::string environment;
    std::string uuid;
};
struct BuildLog {
    std::string environment;
    std::string uuid;
    std::string build;
};
struct RecoveryReview {
    std::string environment;
    std::string uuid;
};
struct RecoveryStatus {
    std::string environment;
    std::string uuid;
    std::string recovery;
};
// At most one source; none means the application's recorded binding.
struct ApplicationBuildArgs {
    std::string environment;
    std::string uuid;
    std::optional<std::string> source;
    std::optional<std::string> source_upload;
    std::optional<std::string> ssh_source;
    std::optional<std::string> idempotency_key;
    bool wait = false;
    std::uint64_t timeout = 1800;  // seconds
};
struct BuildRetry {
    std::string environment;
    std::string uuid;
    std::string build;
};
struct BuildCancel {
    std::string environment;
    std::string uuid;
    std::string build;
};
// Exactly one of `selection` and `ssh_source`; both `branch` and `tag` may be given.
struct SourceBindArgs {
    std::string environment;
    std::string uuid;
    std::optional<std::string> selection;
    std::optional<std::string> ssh_source;
    std::optional<std::string> source_kind;  // "github" or "ssh"
    std::optional<std::string> branch;
    std::optional<std::string> tag;
    std::optional<OnOffSwitch> auto_deploy;
};
struct SourceUnbind {
    std::string environment;
    std::string uuid;
};
struct Redeploy {
    std::string environment;
    std::string uuid;
    std::string release;
};
struct PrepareImage {
    std::string environment;
    std::string uuid;
};
struct Deploy {
    std::string environment;
    std::string uuid;
    std::string release;
};

// Staged source uploads and the company's Git-over-SSH sources.
struct SourceUpload {
    std::string environment;
    std::string uuid;
    std::string file;  // a local path, opened by the handler
};
struct SourceUploads {
    std::string environment;
    std::string uuid;
};
struct SourceUploadShow {
    std::string environment;
    std::string uuid;
    std::string upload;
};
struct SourceUploadDiscard {
    std::string environment;
    std::string uuid;
    std::string upload;
};
struct SourceSshList {};
struct SourceSshShow {
    std::string connection;
};
struct SshSourceCreateArgs {
    std::string name;
    std::string repo;
    std::string reference;
    GitRefKind ref_kind = GitRefKind::Branch;
};
// Only what was given is sent, so nothing here has a default.
struct SshSourceUpdateArgs {
    std::optional<std::string> name;
    std::optional<std::string> reference;
    std::optional<GitRefKind> ref_kind;
};
struct SourceSshUpdate {
    std::string connection;
    SshSourceUpdateArgs changes;
};
struct SourceSshConfirmHostKey {
    std::string connection;
    std::string fingerprint;
};
struct SourceSshVerify {
    std::string connection;
};
struct SourceSshRotateKey {
    std::string connection;
};
struct SourceSshRevoke {
    std::string connection;
};

// Application writes. Words and limits the parse accepts are the handlers' to check.
struct Create {
    std::string environment;
    std::string type;
    std::string name;
    std::int64_t cpu_request = 0;
    std::optional<std::int64_t> cpu_limit;
    std::int64_t memory_request = 0;
    std::optional<std::int64_t> memory_limit;
    std::optional<std::string> label;
    std::optional<std::string> hostname;
    std::optional<std::string> runtime_version;
};
// `--label ""` is a given, empty label: it shows the application's own name again.
struct Update {
    std::string environment;
    std::string uuid;
    std::optional<std::string> label;
};
struct Remove {
    std::string environment;
    std::string uuid;
};
struct Runtime {
    std::string environment;
    std::string uuid;
    std::string mode;  // "stop", "start" or "restart"
};
struct RuntimeVersion {
    std::string environment;
    std::string uuid;
    std::string version;
};
struct ScheduleRun {
    std::string environment;
    std::string uuid;
    std::string key;
};
struct ScheduleSuspend {
    std::string environment;
    std::string uuid;
    std::string key;
};
struct ScheduleResume {
    std::string environment;
    std::string uuid;
    std::string key;
};
struct RouteAdd {
    std::string environment;
    std::string source;
    std::string target;
    std::string path;
    std::optional<std::string> domain;
    std::optional<OnOffSwitch> canonical;
};
struct RouteRemove {
    std::string environment;
    std::string route;
};
struct Canonical {
    std::string environment;
    std::string uuid;
    std::string route;
};
struct RecoveryConfirm {
    std::string environment;
    std::string uuid;
    std::string confirmation;
    bool wait = false;
    std::uint64_t timeout = 1800;  // seconds
};
struct RecoveryRetry {
    std::string environment;
    std::string uuid;
    std::string recovery;
};
struct RecoveryCancel {
    std::string environment;
    std::string uuid;
    std::string recovery;
};
struct ImportUpload {
    std::string environment;
    std::string uuid;
    std::string database;
    std::optional<std::string> archive;
    std::optional<std::string> directory;
};
struct ImportDiscard {
    std::string environment;
    std::string uuid;
    std::string import;
};
struct UrlRepairConfirm {
    std::string environment;
    std::string uuid;
    std::string recovery;
    std::string confirmation;
};

// Staged WordPress imports fetched from an old host.
struct Fetch {
    std::string environment;
    std::string uuid;
    std::optional<std::string> connection;
    std::optional<std::string> source_path;
    std::optional<std::string> archive_url;
    std::optional<std::string> database_connection;
};
struct Refresh {
    std::string environment;
    std::string uuid;
};

// The platform's administrator credential of the application.
struct AdministratorReset {
    std::string environment;
    std::string uuid;
};
struct AdministratorReveal {
    std::string environment;
    std::string uuid;
};

struct Import {
    std::string environment;
    std::string uuid;
    std::string import;
};
struct UrlRepairPreview {
    std::string environment;
    std::string uuid;
    std::string source_url;
};
struct Removal {
    std::string environment;
    std::string uuid;
};
struct Routes {
    std::string environment;
};
struct RunLog {
    std::string environment;
    std::string uuid;
    std::string run;
};
struct SiteUsers {
    std::string environment;
    std::string uuid;
};
struct SiteAccess {
    std::string environment;
    std::string uuid;
};
struct SiteAccessSet {
    std::string environment;
    std::string uuid;
    OnOffSwitch sign_in = OnOffSwitch::Off;
    std::optional<std::string> audience;
};
struct SiteAccessRotate {
    std::string environment;
    std::string uuid;
};

// `site-user <ENVIRONMENT_UUID> <APPLICATION_UUID> <act>`: both identifiers come before the act,
// and each act's record carries them.
struct SiteUser {
    std::string environment;
    std::string uuid;
};
namespace site_user {
struct Invite {
    std::string environment;
    std::string uuid;
    std::string email;
};
struct Remove {
    std::string environment;
    std::string uuid;
    std::string assignment;
};
struct Resend {
    std::string environment;
    std::string uuid;
    std::string assignment;
};
struct Refresh {
    std::string environment;
    std::string uuid;
    std::string assignment;
};
}  // namespace site_user

struct Updates {
    std::string environment;
    std::string uuid;
};
struct UpdatesPause {
    std::string environment;
    std::string uuid;
};
struct UpdatesResume {
    std::string environment;
    std::string uuid;
};
struct Administrator {
    std::string environment;
    std::string uuid;
};

// The application's HTTP cache. Every option of `cache-set` may be left out: the handler
// refuses a change that names none.
namespace cache {
struct Show {
    std::string environment;
    std::string uuid;
};
struct Set {
    std::string environment;
    std::string uuid;
    std::optional<OnOffSwitch> enabled;
    std::optional<std::int64_t> fresh;
    std::optional<std::int64_t> background;
    std::optional<std::int64_t> browser;
    std::optional<OnOffSwitch> reset;
};
struct Purge {
    std::string environment;
    std::string uuid;
};
}  // namespace cache

struct Runs {
    std::string environment;
    std::string uuid;
};

}  // namespace application

void declare_application(Command& command);
extern const TopLevelCommand kApplicationCommand;

}  // namespace harbrix::cli
