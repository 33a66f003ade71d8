#pragma once
// A check of a connection to an old host, run from one of the company's environments: its
// stages, a safe listing of the start folder and the site's database as the site's
// configuration names it. The check is still running while `finished` is false; a finished
// check failed when it has a `failureReason` or a stage that did not pass.
//
// `siteDatabase.password` is the site's database password as the platform found it. The JSON
// answer carries it on purpose, so that the database can be added; a text is always a readable
// password, so no reading failure can quote it. Times are the API's text, not parsed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/connections/provider_words.hpp"
#include "model/shared/words.hpp"

namespace harbrix::api {

struct HostingProviderCheckStageData {
    bool passed = false;
    ConnectionCheckStep stage{};  // the shared word set of the check stages
    friend bool operator==(const HostingProviderCheckStageData&, const HostingProviderCheckStageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingProviderCheckStageData, (), (passed, stage))

struct HostingProviderListingEntryData {
    bool isDirectory = false;
    std::string path;
    friend bool operator==(const HostingProviderListingEntryData&, const HostingProviderListingEntryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingProviderListingEntryData, (), (isDirectory, path))

struct HostingProviderDatabaseFactsData {
    std::int64_t bytes = 0;
    std::int64_t tables = 0;
    std::string version;
    friend bool operator==(const HostingProviderDatabaseFactsData&,
                           const HostingProviderDatabaseFactsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingProviderDatabaseFactsData, (), (bytes, tables, version))

// `truncated`: the platform cut `entries` short.
struct HostingProviderListingData {
    std::optional<HostingProviderDatabaseFactsData> database;
    std::vector<HostingProviderListingEntryData> entries;
    std::optional<std::string> rsyncVersion;
    std::vector<std::string> siteRoots;
    bool truncated = false;
    friend bool operator==(const HostingProviderListingData&, const HostingProviderListingData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingProviderListingData, (), (database, entries, rsyncVersion, siteRoots, truncated))

// `sshNeeded`: the database listens only on the old server and is reached through SSH.
struct HostingProviderSiteDatabaseData {
    static constexpr bool json_quiet = true;
    std::string application;
    std::string configFile;
    std::string host;
    ProviderConnectionKind kind{};
    std::string name;
    std::optional<std::string> password;
    std::int64_t port = 0;
    bool sshNeeded = false;
    std::optional<std::string> tablePrefix;
    std::string username;
    friend bool operator==(const HostingProviderSiteDatabaseData&,
                           const HostingProviderSiteDatabaseData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingProviderSiteDatabaseData, (),
                      (application, configFile, host, kind, name, password, port, sshNeeded, tablePrefix,
                       username))

struct HostingProviderCheckData {
    std::string connectionUuid;
    std::string createdAt;
    std::string environmentUuid;
    std::optional<ProviderFailureReason> failureReason;
    bool finished = false;
    std::optional<std::string> finishedAt;
    std::optional<HostingProviderListingData> listing;
    std::optional<HostingProviderSiteDatabaseData> siteDatabase;
    std::vector<HostingProviderCheckStageData> stages;
    std::optional<std::string> startedAt;
    std::string uuid;
    friend bool operator==(const HostingProviderCheckData&, const HostingProviderCheckData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingProviderCheckData, (),
                      (connectionUuid, createdAt, environmentUuid, failureReason, finished, finishedAt, listing,
                       siteDatabase, stages, startedAt, uuid))

}  // namespace harbrix::api
