#pragma once
// Database and file exports of an environment, the repeating backups of a database on another
// host, and the retained backups and snapshots an export can be taken from. Instants here are
// parsed and keep the offset the API wrote them with; identifiers stay the API's text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/connections/file_import_schedule.hpp"
#include "model/databases/databases.hpp"
#include "model/shared/words.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class DatabaseExportFormat : std::uint8_t { sql_gzip, pg_custom, tar_gzip };
constexpr auto wire_words(DatabaseExportFormat) {
    return json::words("sql-gzip", "pg-custom", "tar-gzip");
}

// Kept for download only, or also copied to the company's backup destination.
enum class DatabaseExportDelivery : std::uint8_t { download, download_and_bucket };
constexpr auto wire_words(DatabaseExportDelivery) {
    return json::words("download", "download-and-bucket");
}

// `sizeBytes` is what the platform recorded; a downloaded file is checked against it.
struct HostingDatabaseExportData {
    std::optional<std::string> application;
    std::optional<json::DateTime> capturedAt;
    std::optional<json::DateTime> completedAt;
    std::optional<std::string> connectionUuid;  // an export of a database on another host
    std::optional<std::string> databaseName;
    std::optional<std::string> databaseUuid;
    std::optional<DatabaseExportDelivery> delivery;
    bool downloadable = false;
    std::optional<WorkloadType> engine;
    std::optional<json::DateTime> expiresAt;
    std::optional<std::string> failureReason;
    DatabaseExportFormat format = DatabaseExportFormat::sql_gzip;
    json::DateTime requestedAt;
    std::string restoreTool;
    std::string scopeLabel;
    std::optional<std::int64_t> sizeBytes;
    std::optional<std::string> sourceLabel;
    DatabaseExportStatus status = DatabaseExportStatus::queued;
    std::string uuid;
    friend bool operator==(const HostingDatabaseExportData&, const HostingDatabaseExportData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseExportData, (),
                      (application, capturedAt, completedAt, connectionUuid, databaseName,
                       databaseUuid, delivery, downloadable, engine, expiresAt, failureReason,
                       format, requestedAt, restoreTool, scopeLabel, sizeBytes, sourceLabel, status,
                       uuid))

// No paging: every recorded export in one answer.
struct HostingDatabaseExportPageData {
    std::string environmentUuid;
    std::vector<HostingDatabaseExportData> exports;
    friend bool operator==(const HostingDatabaseExportPageData&,
                           const HostingDatabaseExportPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseExportPageData, (), (environmentUuid, exports))

// `url` is a signed link on another host: fetched without the bearer token. `fileName` is the
// server's suggestion: reduced to a plain file name before any local use.
struct HostingDatabaseExportDownloadData {
    json::DateTime expiresAt;
    std::string fileName;
    DatabaseExportFormat format = DatabaseExportFormat::sql_gzip;
    std::string restoreTool;
    std::string url;
    friend bool operator==(const HostingDatabaseExportDownloadData&,
                           const HostingDatabaseExportDownloadData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseExportDownloadData, (),
                      (expiresAt, fileName, format, restoreTool, url))

// Unlike an export's, a schedule's `delivery` is always given.
struct HostingDatabaseBackupScheduleData {
    std::string connectionUuid;
    json::DateTime createdAt;
    DatabaseExportDelivery delivery = DatabaseExportDelivery::download;
    std::optional<std::string> lastExportUuid;
    std::optional<std::string> lastRefusal;
    std::optional<json::DateTime> lastRunAt;
    HostingFileImportScheduleData schedule;
    std::string scopeLabel;
    std::string uuid;
    friend bool operator==(const HostingDatabaseBackupScheduleData&,
                           const HostingDatabaseBackupScheduleData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseBackupScheduleData, (),
                      (connectionUuid, createdAt, delivery, lastExportUuid, lastRefusal, lastRunAt,
                       schedule, scopeLabel, uuid))

struct HostingDatabaseBackupSchedulePageData {
    std::string environmentUuid;
    std::vector<HostingDatabaseBackupScheduleData> schedules;
    friend bool operator==(const HostingDatabaseBackupSchedulePageData&,
                           const HostingDatabaseBackupSchedulePageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseBackupSchedulePageData, (), (environmentUuid, schedules))

// A retained database backup or file snapshot; an export of it names `id` back unchanged.
struct HostingExportSourceData {
    json::DateTime capturedAt;
    std::optional<std::string> databaseUuid;  // a database backup's database
    std::optional<WorkloadType> engine;
    json::DateTime expiresAt;
    DatabaseExportFormat format = DatabaseExportFormat::sql_gzip;
    std::string id;
    std::string kind;  // the API's words, not interpreted
    std::string label;
    std::string restoreTool;
    std::string scopeLabel;
    friend bool operator==(const HostingExportSourceData&, const HostingExportSourceData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingExportSourceData, (),
                      (capturedAt, databaseUuid, engine, expiresAt, format, id, kind, label,
                       restoreTool, scopeLabel))

// The platform discovers the sources in the background; `status` says how far it has come.
struct HostingExportSourcePageData {
    std::string environmentUuid;
    std::optional<std::string> failureReason;  // why some sources could not be listed
    std::vector<HostingExportSourceData> sources;
    DatabaseExportStatus status = DatabaseExportStatus::queued;
    friend bool operator==(const HostingExportSourcePageData&,
                           const HostingExportSourcePageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingExportSourcePageData, (), (environmentUuid, failureReason, sources, status))

struct HostingExportRequest {
    std::string sourceId;
    friend bool operator==(const HostingExportRequest&, const HostingExportRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingExportRequest, (), (sourceId))

// A backup of a database on another host, reached through a checked connection. Without
// `delivery` the platform also copies it to the company's backup destination.
struct StoreHostingDatabaseExportFromConnectionRequest {
    json::Uuid connection;
    std::optional<DatabaseExportDelivery> delivery;
    friend bool operator==(const StoreHostingDatabaseExportFromConnectionRequest&,
                           const StoreHostingDatabaseExportFromConnectionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingDatabaseExportFromConnectionRequest, (), (connection, delivery))

// `untilAt` is set exactly for a "cron-until" schedule and is held in UTC.
struct StoreHostingDatabaseBackupScheduleRequestSchedule {
    std::vector<std::string> patterns;
    std::optional<std::string> timezone;
    FileImportScheduleType type = FileImportScheduleType::cron;
    std::optional<json::DateTime> untilAt;
    friend bool operator==(const StoreHostingDatabaseBackupScheduleRequestSchedule&,
                           const StoreHostingDatabaseBackupScheduleRequestSchedule&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingDatabaseBackupScheduleRequestSchedule, (),
                      (patterns, timezone, type, untilAt))

struct StoreHostingDatabaseBackupScheduleRequest {
    json::Uuid connection;
    std::optional<DatabaseExportDelivery> delivery;
    StoreHostingDatabaseBackupScheduleRequestSchedule schedule;
    friend bool operator==(const StoreHostingDatabaseBackupScheduleRequest&,
                           const StoreHostingDatabaseBackupScheduleRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingDatabaseBackupScheduleRequest, (), (connection, delivery, schedule))

// From the JSON value a command built; a value the request cannot hold is refused before
// anything is sent.
Result<HostingExportRequest> convert_value_to_hosting_export_request(const json::Json& value);
Result<SeedScope> convert_value_to_seed_scope(const json::Json& value);

}  // namespace harbrix::api
