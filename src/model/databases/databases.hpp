#pragma once
// An environment's databases as the platform lists them: the database itself, how to reach it,
// the credential a reveal hands out once, the review and record of its retirement, the review
// of an import from an export, and a database an environment package declares. Identifiers and
// instants hold the API's text unparsed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/applications/recovery_review.hpp"
#include "model/databases/database.hpp"
#include "model/shared/words.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// The engines a database can be created with.
enum class DatabaseEngine : std::uint8_t { mariadb, postgres, mysql };
constexpr auto wire_words(DatabaseEngine) { return json::words("mariadb", "postgres", "mysql"); }

// The services an environment can be given.
enum class ServiceType : std::uint8_t { redis, redis_durable, mariadb, postgres, mysql };
constexpr auto wire_words(ServiceType) {
    return json::words("redis", "redis-durable", "mariadb", "postgres", "mysql");
}

// One consumer of a database.
struct HostingDatabaseGrantData {
    std::string application;
    std::string workloadUuid;
    friend bool operator==(const HostingDatabaseGrantData&, const HostingDatabaseGrantData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseGrantData, (), (application, workloadUuid))

struct HostingDatabasePageData {
    bool canManage = false;
    std::vector<HostingDatabaseData> databases;
    std::string environmentUuid;
    friend bool operator==(const HostingDatabasePageData&, const HostingDatabasePageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabasePageData, (), (canManage, databases, environmentUuid))

// How to reach one database; the password comes only from a reveal.
struct HostingDatabaseAccessData {
    std::optional<std::string> application;
    bool canReveal = false;
    std::string databaseName;
    std::string databaseUuid;
    std::string host;
    std::int64_t port = 0;
    std::string server;
    bool toolPermitted = false;  // may open the database administration tool
    std::optional<std::string> toolUrl;
    std::string userName;
    std::optional<std::string> workloadUuid;
    friend bool operator==(const HostingDatabaseAccessData&, const HostingDatabaseAccessData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseAccessData, (),
                      (application, canReveal, databaseName, databaseUuid, host, port, server,
                       toolPermitted, toolUrl, userName, workloadUuid))

// `caFileName` is the server's suggestion: reduce it to a plain file name before saving under it.
struct HostingDatabaseTlsData {
    std::string caFileName;
    std::string caPem;
    std::int64_t port = 0;
    std::string verificationMode;  // the API's words
    friend bool operator==(const HostingDatabaseTlsData&, const HostingDatabaseTlsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseTlsData, (), (caFileName, caPem, port, verificationMode))

// The credential a reveal hands out. The password is shown once, on standard output, and never
// in a log or failure text.
struct HostingDatabaseCredentialData {
    static constexpr bool json_quiet = true;
    std::string databaseName;
    std::string databaseUuid;
    std::string notice;
    std::string password;
    std::optional<HostingDatabaseTlsData> tls;  // none: the server offers no TLS
    std::optional<std::string> toolUrl;
    std::string userName;
    friend bool operator==(const HostingDatabaseCredentialData&,
                           const HostingDatabaseCredentialData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseCredentialData, (),
                      (databaseName, databaseUuid, notice, password, tls, toolUrl, userName))

// What retiring a database would do; the retirement carries `inventoryDigest` back. `engine` is
// the API's text here, any word accepted.
struct HostingDatabaseRetirementReviewData {
    std::optional<std::string> blockedReason;  // none: the retirement can be recorded now
    std::optional<std::string> configurationKey;
    std::vector<HostingDatabaseGrantData> consumers;
    std::string databaseName;
    std::string databaseUuid;
    std::int64_t desiredGeneration = 0;
    std::string engine;
    std::string environmentUuid;
    std::string interruption;
    std::string inventoryDigest;
    std::string limitation;
    std::vector<std::string> retained;
    std::optional<HostingDatabaseRetirementData> retirement;  // one already recorded
    std::string userName;
    friend bool operator==(const HostingDatabaseRetirementReviewData&,
                           const HostingDatabaseRetirementReviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseRetirementReviewData, (),
                      (blockedReason, configurationKey, consumers, databaseName, databaseUuid,
                       desiredGeneration, engine, environmentUuid, interruption, inventoryDigest,
                       limitation, retained, retirement, userName))

// What importing an export into an application's database would do. The import is carried out
// as an application recovery, whose review `recovery` is.
struct HostingDatabaseImportReviewData {
    std::string applicationName;
    std::string applicationUuid;
    std::int64_t backupBytes = 0;
    std::optional<std::string> blockedReason;  // none: the import can be confirmed now
    std::optional<std::string> databaseName;
    std::string destinationEngine;
    std::string destinationVersion;
    bool engineMatches = false;
    std::string exportUuid;
    bool fitsQuota = false;
    std::optional<std::int64_t> quotaBytes;  // none: not known
    HostingApplicationRecoveryReviewData recovery;
    std::string replaces;
    std::int64_t sourceBytes = 0;
    std::string sourceEngine;
    std::string sourceVersion;
    std::int64_t tableCount = 0;
    std::vector<std::string> tables;  // possibly cut short, then `tablesTruncated`
    bool tablesTruncated = false;
    friend bool operator==(const HostingDatabaseImportReviewData&,
                           const HostingDatabaseImportReviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseImportReviewData, (),
                      (applicationName, applicationUuid, backupBytes, blockedReason, databaseName,
                       destinationEngine, destinationVersion, engineMatches, exportUuid, fitsQuota,
                       quotaBytes, recovery, replaces, sourceBytes, sourceEngine, sourceVersion,
                       tableCount, tables, tablesTruncated))

// A database an environment package declares. Both lists are required: an absent list is not
// an empty one.
struct HostingDatabaseInputData {
    std::optional<std::string> application;
    std::vector<std::string> bindings;
    std::optional<std::string> configurationKey;
    std::vector<std::string> extensions;
    std::string server;
    friend bool operator==(const HostingDatabaseInputData&, const HostingDatabaseInputData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseInputData, (),
                      (application, bindings, configurationKey, extensions, server))

// The words of `--engine` and `--type`, as a JSON value the command built from its flag.
Result<DatabaseEngine> convert_value_to_database_engine(const json::Json& value);
Result<ServiceType> convert_value_to_service_type(const json::Json& value);

}  // namespace harbrix::api
