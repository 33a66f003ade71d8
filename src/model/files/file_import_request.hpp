#pragma once
// The bodies this program sends about file imports: the start of an import (also sent as its
// dry run, which the platform answers with a preview and records nothing), the old host given
// once without a saved connection, and a schedule change. The start carries the old host's
// password or key when the source is given once, so it is a secret record: it is written only as
// a request body, never as an answer.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"
#include "model/connections/file_import_schedule.hpp"
#include "model/connections/provider_words.hpp"
#include "model/files/file_import.hpp"

namespace harbrix::api {

// `patterns`, `timezone` and `untilAt` only when the schedule repeats; `untilAt` only with an
// end (`cron-until`).
struct StoreHostingFileImportRequestSchedule {
    std::optional<std::vector<std::string>> patterns;
    std::optional<std::string> timezone;
    FileImportScheduleType type = FileImportScheduleType::once;
    std::optional<json::DateTime> untilAt;
    friend bool operator==(const StoreHostingFileImportRequestSchedule&,
                           const StoreHostingFileImportRequestSchedule&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingFileImportRequestSchedule, (), (patterns, timezone, type, untilAt))

// An old host used once and never saved. The limits travel at the top of the start body; of
// them only the imports-at-once value has its place here.
struct StoreHostingFileImportRequestOneOff {
    static constexpr bool json_quiet = true;
    std::optional<std::string> certificateHost;
    std::optional<std::int64_t> connections;
    std::string credential;
    ProviderCredentialType credentialType{};
    std::string host;
    std::optional<std::int64_t> hostImports;
    ProviderConnectionKind kind{};
    std::int64_t port = 0;
    std::optional<std::int64_t> requestsPerSecond;
    std::optional<std::int64_t> retryWaitSeconds;
    std::optional<std::string> speedLimit;
    std::optional<std::string> startPath;
    std::string username;
    friend bool operator==(const StoreHostingFileImportRequestOneOff&,
                           const StoreHostingFileImportRequestOneOff&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingFileImportRequestOneOff, (),
                      (certificateHost, connections, credential, credentialType, host, hostImports, kind, port,
                       requestsPerSecond, retryWaitSeconds, speedLimit, startPath, username))

// Exactly one of `connection` and `oneOff`. `sourcePath` is always sent: null asks for the
// connection's start folder.
struct StoreHostingFileImportRequest {
    static constexpr bool json_secret = true;
    json::Uuid application;
    std::optional<json::Uuid> connection;
    std::optional<std::int64_t> connections;
    std::string destinationPath;
    std::optional<bool> dryRun;
    std::optional<std::int64_t> maxDelete;
    std::optional<FileImportMode> mode;
    std::optional<StoreHostingFileImportRequestOneOff> oneOff;
    std::optional<std::int64_t> requestsPerSecond;
    std::optional<std::int64_t> retryWaitSeconds;
    StoreHostingFileImportRequestSchedule schedule;
    json::Nullable<std::string> sourcePath;
    std::optional<std::string> speedLimit;
    std::optional<bool> withoutUndoPoint;
    friend bool operator==(const StoreHostingFileImportRequest&, const StoreHostingFileImportRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingFileImportRequest, (),
                      (application, connection, connections, destinationPath, dryRun, maxDelete, mode, oneOff,
                       requestsPerSecond, retryWaitSeconds, schedule, sourcePath, speedLimit, withoutUndoPoint))

// A new schedule for an existing import: always repeating, so `patterns`, `timezone` and `type`
// are always sent.
struct UpdateHostingFileImportRequest {
    StoreHostingFileImportRequestSchedule schedule;
    friend bool operator==(const UpdateHostingFileImportRequest&, const UpdateHostingFileImportRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingFileImportRequest, (), (schedule))

}  // namespace harbrix::api
