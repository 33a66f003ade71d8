#pragma once
// Where an application import came from and what the platform found in the staged WordPress
// files; both are nested in the import's answer.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"

namespace harbrix::api {

// The earlier import that a fetch replaced.
struct HostingApplicationImportReplacedData {
    std::optional<std::string> consumedAt;
    std::optional<std::int64_t> databaseBytes;
    std::optional<std::int64_t> fileCount;
    std::string importUuid;
    std::optional<std::string> sourceUrl;
    std::optional<std::string> stagedAt;
    friend bool operator==(const HostingApplicationImportReplacedData&,
                           const HostingApplicationImportReplacedData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationImportReplacedData, (),
                      (consumedAt, databaseBytes, fileCount, importUuid, sourceUrl, stagedAt))

// Every member may be missing: an import fetched from an archive URL names no connection and
// one fetched through a connection names no URL.
struct HostingApplicationImportFetchData {
    std::optional<std::string> archiveUrl;
    std::optional<std::string> connectionUuid;
    std::optional<std::string> databaseConnectionUuid;
    std::optional<std::string> jobAppliedAt;
    std::optional<HostingApplicationImportReplacedData> replaces;
    std::optional<std::string> sourcePath;
    friend bool operator==(const HostingApplicationImportFetchData&,
                           const HostingApplicationImportFetchData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationImportFetchData, (),
                      (archiveUrl, connectionUuid, databaseConnectionUuid, jobAppliedAt, replaces,
                       sourcePath))

struct HostingApplicationImportDetectionData {
    std::string prefixSource;
    std::optional<std::string> sourceUrl;
    std::string tablePrefix;
    std::optional<std::string> version;
    std::string wordpressRoot;
    friend bool operator==(const HostingApplicationImportDetectionData&,
                           const HostingApplicationImportDetectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationImportDetectionData, (),
                      (prefixSource, sourceUrl, tablePrefix, version, wordpressRoot))

}  // namespace harbrix::api
