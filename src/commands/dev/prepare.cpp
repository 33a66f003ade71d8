/*
 * Makes a dev copy step by step in one folder: files first, then the database export, then the
 * local settings, and the manifest at the end. run_dev_command opens the client, sets up a guard
 * that removes the folder, and lets prepare_copy do the work; a step that fails returns early and
 * the guard cleans up. The guard is released only when the result has a manifest.
 */
#include "commands/dev/prepare.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/backups.hpp"
#include "api/render_error.hpp"
#include "clock/deadline.hpp"
#include "clock/timestamp.hpp"
#include "commands/common/company_client.hpp"
#include "commands/dev/export_download.hpp"
#include "commands/dev/templates.hpp"
#include "commands/dev/tree_copy.hpp"
#include "commands/environment/export_reads.hpp"
#include "commands/files/engine/locations.hpp"
#include "commands/files/engine/session.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "http/download.hpp"
#include "http/url.hpp"
#include "output/terminal_text.hpp"
#include "platform/atomic_file.hpp"
#include "platform/fd.hpp"
#include "platform/files.hpp"
#include "platform/folder_copy.hpp"
#include "platform/loopback.hpp"
#include "platform/private_files.hpp"

namespace harbrix {
namespace dev_prepare {
namespace {

using namespace std::chrono_literals;

// Far above any real wp-config.php; a larger file is not read for its prefix.
constexpr std::uint64_t wp_config_limit = 8 * 1024 * 1024;

// Avoids a double slash for the root folder: "/" and "files" give "/files".
std::string join_path(std::string_view folder, std::string_view name) {
    return folder == "/" ? fmt::format("/{}", name) : fmt::format("{}/{}", folder, name);
}

// Removes a preparation's folder unless the preparation kept it. Only a real folder is ever
// removed: a path that named a file or a link is left alone.
class FolderRemoval {
public:
    explicit FolderRemoval(std::string folder) : folder_(std::move(folder)) {}
    // A copy would have its own destructor and could remove the folder after the first guard was
    // told to keep it.
    FolderRemoval(const FolderRemoval&) = delete;
    FolderRemoval& operator=(const FolderRemoval&) = delete;
    // Runs on early returns too, so a failed step needs no cleanup of its own. The removal's
    // result is ignored: the failure that led here is the one to report.
    ~FolderRemoval() {
        if (kept_) return;
        if (platform::path_kind(folder_, platform::Links::Refuse) == platform::PathKind::Folder) {
            (void)platform::remove_tree(folder_);
        }
    }
    void keep() { kept_ = true; }

private:
    std::string folder_;
    bool kept_ = false;
};

Status make_copy_folder(const std::string& folder) {
    const auto failed = [&] { return make_unusable_failure(failure_format("{} could not be made.", folder)); };
    const std::filesystem::path path{folder};
    // Only the parents are made here, for example "/srv" for "/srv/copy". The folder itself is
    // left to the private-folder step, which must make it before the "database" folder inside it.
    if (path.has_parent_path() && platform::make_folders(path.parent_path().string())) return failed();
    // The copy holds the site, its database and its password: private to the current user,
    // checked and made so on the open folders, never a link or another user's folder.
    for (const auto& private_folder : {folder, join_path(folder, "database")}) {
        if (std::holds_alternative<platform::SaveFailure>(platform::open_private_directory(private_folder))) return failed();
    }
    return ok_status();
}

Result<LocalFilesAnswer> pull_site_files(platform::Context& context, const GlobalOptions& globals,
                                         const DevPrepareRequest& request) {
    const cli::LoginArgs login{request.environment, request.sign_in.user, request.sign_in.key_file,
                               request.sign_in.password_stdin, request.sign_in.password_file};
    HARBRIX_TRY(PreparedCopyEngine prepared, prepare_copy_engine(context, globals, "pull", login));
    // The engine may end with an answer instead of a session. That answer is returned as it is,
    // and prepare_copy judges its outcome.
    if (auto* answer = std::get_if<LocalFilesAnswer>(&prepared)) return std::move(*answer);
    const std::vector<std::string> rules{"- .git/**", "- wp-content/cache/**", "- .harbrix/**"};
    HARBRIX_TRY(CopyEngineRun run,
                run_copy_engine(context, std::get<CopyEngineSession>(prepared),
                                copy_arguments(env_remote_path(request.from), join_path(request.folder, "files"),
                                               rules),
                                EngineProgress::Shown));
    return classify_copy_engine_run("pull", run);
}

Result<api::HostingDatabaseExportData> request_database_export(const ApiClient& client, std::string_view company,
                                                               const DevPrepareRequest& request) {
    auto created = client::call<operations::HostingDatabaseExportStore>(
        client, {company, request.environment, request.database});
    if (!created) return render_api_error(created.error(), failure_format("an export of database {}", request.database));
    return std::move(*created);
}

// A file that is missing, a link, above the limit or not UTF-8 gives WordPress's default "wp_".
// The prefix has to match the tables in the export, or the local site would not find them.
std::string read_pulled_table_prefix(const std::string& path) {
    const auto read = platform::read_regular_file(path, wp_config_limit, platform::Links::Refuse);
    if (read.status != platform::FileReadStatus::Read || !utf8::is_valid(read.bytes)) return "wp_";
    return read_table_prefix(read.bytes);
}

Result<DevPrepareResult> prepare_copy(platform::Context& context, const GlobalOptions& globals,
                                      const CompanyClient& open, const DevPrepareRequest& request) {
    HARBRIX_CHECK(make_copy_folder(request.folder));
    const std::string files = join_path(request.folder, "files");
    // The seed must be in place before the pull, which then runs over it in the same folder.
    if (request.seed_folder) HARBRIX_CHECK(copy_folder_tree(*request.seed_folder, files));

    HARBRIX_TRY(LocalFilesAnswer pull, pull_site_files(context, globals, request));
    // A stopped pull is a successful Result without a manifest: the caller removes the folder yet
    // can still tell how the pull ended.
    if (pull.outcome != "completed") return DevPrepareResult{std::move(pull), std::nullopt, std::nullopt};
    DevManifest manifest;
    manifest.filesPulledAt = format_timestamp_millis_utc(current_utc_date_time(context.clock));

    HARBRIX_TRY(api::HostingDatabaseExportData created, request_database_export(open.client, open.company, request));
    HARBRIX_TRY(api::HostingDatabaseExportData ready,
                wait_for_database_export(context, open.client, open.company, request.environment, created.uuid));
    // Checked before a link is asked for, so an unsupported export is refused without a download.
    if (ready.format != api::DatabaseExportFormat::sql_gzip) {
        return make_unusable_failure("A dev copy runs MariaDB or MySQL; this export is not sql-gzip.");
    }
    HARBRIX_TRY(api::HostingDatabaseExportDownloadData link,
                fetch_database_export_download(open.client, open.company, request.environment, ready.uuid));
    HARBRIX_CHECK(download_database_export(link.url, join_path(request.folder, "database/database.sql.gz"),
                                           ready.sizeBytes));
    manifest.databaseExport = ready.uuid;
    if (ready.capturedAt) manifest.databaseCapturedAt = ready.capturedAt->text();

    HARBRIX_TRY(manifest.id, random_hex(4));
    HARBRIX_TRY(manifest.webPort, find_free_local_port());
    HARBRIX_TRY(manifest.mailPort, find_free_local_port());
    // One password goes into both wp-config.php and the Compose file; a separate draw for each
    // would keep the site from signing in to its database.
    HARBRIX_TRY(std::string password, draw_database_password());

    const std::string wp_config = join_path(files, "wp-config.php");
    // Must be read before the pulled file is removed on the next line: the prefix is the one thing
    // carried over from it into the new configuration.
    const std::string prefix = read_pulled_table_prefix(wp_config);
    (void)platform::remove_file(wp_config);
    HARBRIX_TRY(std::string config, render_wp_config(password, prefix));
    HARBRIX_CHECK(write_whole_file(wp_config, config));
    if (!write_whole_file(join_path(request.folder, "compose.yaml"),
                          render_compose_file(manifest.id, password, manifest.webPort, manifest.mailPort))) {
        return make_unusable_failure("The Compose file could not be written.");
    }

    manifest.schema = 1;
    manifest.company = open.company;
    manifest.environment = request.environment;
    manifest.database = request.database;
    manifest.from = request.from;
    manifest.adapted = false;
    // Written last: read_dev_manifest refuses a folder without it, so an interrupted preparation
    // does not pass for a finished copy.
    HARBRIX_CHECK(write_dev_manifest(request.folder, manifest));
    return DevPrepareResult{std::move(pull), std::move(manifest), std::nullopt};
}

}  // namespace
}  // namespace dev_prepare

Result<DevPrepareResult> run_dev_command(platform::Context& context, const GlobalOptions& globals,
                                         const DevPrepareRequest& request) {
    using namespace dev_prepare;
    // Opened before the guard exists, so a failure to open the client leaves the folder untouched.
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    FolderRemoval removal{request.folder};
    HARBRIX_TRY(DevPrepareResult result, prepare_copy(context, globals, open, request));
    // A Result can succeed without a manifest, so success alone does not keep the folder.
    if (result.manifest) removal.keep();
    return result;
}

Result<std::uint16_t> find_free_local_port() {
    int error = 0;
    // Port 0 lets the system choose. The listener lasts only for this function, which leaves the
    // port free for Compose to publish; the number is not reserved.
    const platform::Fd listener = platform::listen_on_loopback(0, error);
    // No listener can have port 0, so that value can mark the failure.
    const std::uint16_t port = listener.get() >= 0 ? platform::loopback_port(listener) : 0;
    if (port == 0) return make_unusable_failure("No free local port could be found.");
    return port;
}

}  // namespace harbrix
