#pragma once
// A site staged for import into a WordPress application: where it came from, what the platform
// found in its files and when it was staged, failed, consumed or expires. Staging applies
// nothing; a recovery later uses the import. No time is parsed: every member whose name ends in
// At holds the API's text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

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

// Staged once `stagedAt` is present without `failedAt`; failed once `failedAt` is present; still
// staging while neither is. `status` is the API's word, not read for state.
struct HostingApplicationImportData {
    std::optional<std::string> archiveSha256;
    std::optional<std::int64_t> bundleBytes;
    std::optional<std::string> consumedAt;
    std::optional<std::int64_t> databaseBytes;
    std::optional<HostingApplicationImportDetectionData> detected;
    std::string expiresAt;
    std::optional<std::string> failedAt;
    std::optional<std::string> failureReason;
    std::optional<HostingApplicationImportFetchData> fetch;
    std::optional<std::int64_t> fileCount;
    std::string inputLocation;
    std::optional<std::string> inputTreeSha256;
    std::vector<std::string> omissions;
    std::optional<std::string> recoveryUuid;
    std::optional<std::string> stagedAt;
    std::string status;
    std::string uuid;
    friend bool operator==(const HostingApplicationImportData&, const HostingApplicationImportData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationImportData, (),
                      (archiveSha256, bundleBytes, consumedAt, databaseBytes, detected, expiresAt,
                       failedAt, failureReason, fetch, fileCount, inputLocation, inputTreeSha256,
                       omissions, recoveryUuid, stagedAt, status, uuid))

}  // namespace harbrix::api
