#pragma once
// A company's object-storage buckets: one bucket with its S3 connection, the environments bound
// to it, its last measured usage and the maximum that holds its growth; the list of all of them;
// and the company's download overage ceiling. Words the API uses for billing modes, formats,
// states and binding modes are kept as free text: the commands that compare them say which.
// Instants are kept as the API's text. Byte counts are bytes, amounts whole cents.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

struct HostingStorageConnectionData {
    std::string bucket;  // the name to use at the endpoint
    std::string endpoint;
    bool pathStyle = false;  // false: virtual-hosted-style addressing
    std::string region;
    friend bool operator==(const HostingStorageConnectionData&,
                           const HostingStorageConnectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageConnectionData, (), (bucket, endpoint, pathStyle, region))

struct HostingStorageBindingData {
    std::optional<std::string> applicationUuid;
    std::string environmentUuid;
    std::string mode;
    std::optional<std::string> path;  // none: reached natively through the S3 endpoint
    std::string uuid;
    friend bool operator==(const HostingStorageBindingData&, const HostingStorageBindingData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageBindingData, (),
                      (applicationUuid, environmentUuid, mode, path, uuid))

// The last measurement; none of the figures before the bucket was first measured.
struct HostingStorageObservationData {
    std::optional<std::string> observedAt;
    std::optional<std::int64_t> observedBytes;
    std::optional<std::int64_t> observedObjectCount;
    bool stale = false;
    friend bool operator==(const HostingStorageObservationData&,
                           const HostingStorageObservationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageObservationData, (),
                      (observedAt, observedBytes, observedObjectCount, stale))

struct HostingStorageNativeMaximumData {
    std::optional<std::string> appliedAt;
    std::optional<std::int64_t> appliedBytes;  // none: no maximum in force
    std::optional<std::int64_t> desiredBytes;  // none: no maximum asked for
    std::optional<std::string> reason;
    std::string state;
    friend bool operator==(const HostingStorageNativeMaximumData&,
                           const HostingStorageNativeMaximumData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageNativeMaximumData, (),
                      (appliedAt, appliedBytes, desiredBytes, reason, state))

struct HostingStorageBucketData {
    std::optional<std::string> accessKeyHint;  // none while no key has been issued
    std::string billingMode;
    std::string billingModeLabel;
    std::vector<HostingStorageBindingData> bindings;
    std::string bucket;  // the name on the storage side
    std::int64_t capacityBytes = 0;
    std::optional<HostingStorageConnectionData> connection;  // none: reached only through its crypt mount
    std::string contentFormat;
    std::string contentFormatLabel;
    std::string createdAt;
    std::string encryption;
    std::string encryptionLabel;
    bool hardQuotaEnforced = false;
    std::int64_t includedDownloadBytes = 0;  // a month
    std::string name;  // as the company gave it
    HostingStorageNativeMaximumData nativeMaximum;
    std::optional<std::int64_t> nativeMaximumBytes;
    std::optional<std::string> retiredAt;
    std::string status;
    std::string statusMessage;
    std::int64_t subscriptionCapacityBytes = 0;
    std::int64_t totalCapacityBytes = 0;
    HostingStorageObservationData usage;
    std::string uuid;
    friend bool operator==(const HostingStorageBucketData&, const HostingStorageBucketData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageBucketData, (),
                      (accessKeyHint, billingMode, billingModeLabel, bindings, bucket, capacityBytes,
                       connection, contentFormat, contentFormatLabel, createdAt, encryption,
                       encryptionLabel, hardQuotaEnforced, includedDownloadBytes, name,
                       nativeMaximum, nativeMaximumBytes, retiredAt, status, statusMessage,
                       subscriptionCapacityBytes, totalCapacityBytes, usage, uuid))

// Every bucket of the company at once: the list is not paged.
struct HostingStorageBucketsData {
    std::vector<HostingStorageBucketData> items;
    friend bool operator==(const HostingStorageBucketsData&, const HostingStorageBucketsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageBucketsData, (), (items))

// The most download overage may cost a month. None: overage above the allowance is charged in
// full; 0: no overage is allowed and every chargeable block is absorbed.
struct HostingStorageCeilingData {
    std::optional<std::int64_t> ceilingCents;
    std::string currency;
    std::optional<std::string> effectiveFrom;
    friend bool operator==(const HostingStorageCeilingData&, const HostingStorageCeilingData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageCeilingData, (), (ceilingCents, currency, effectiveFrom))

// What lies in a bucket and who may reach it.

struct HostingStorageObjectData {
    std::optional<std::string> etag;
    std::string key;
    std::optional<std::string> lastModified;
    std::int64_t size = 0;
    friend bool operator==(const HostingStorageObjectData&, const HostingStorageObjectData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageObjectData, (), (etag, key, lastModified, size))

struct HostingStorageObjectPageData {
    std::optional<std::string> nextToken;  // asks for the next page
    std::vector<HostingStorageObjectData> objects;
    bool truncated = false;
    friend bool operator==(const HostingStorageObjectPageData&,
                           const HostingStorageObjectPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageObjectPageData, (), (nextToken, objects, truncated))

struct HostingStorageCredentialData {
    std::string accessKeyHint;
    std::optional<std::string> activatedAt;  // none while it waits to be authorized
    std::string createdAt;
    std::optional<std::string> revokedAt;
    std::string state;
    std::string uuid;  // what revoking the key names
    friend bool operator==(const HostingStorageCredentialData&,
                           const HostingStorageCredentialData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageCredentialData, (),
                      (accessKeyHint, activatedAt, createdAt, revokedAt, state, uuid))

struct HostingStorageCredentialsData {
    std::vector<HostingStorageCredentialData> items;
    friend bool operator==(const HostingStorageCredentialsData&,
                           const HostingStorageCredentialsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageCredentialsData, (), (items))

// A key just issued. The secret access key reaches this program in this answer only: it is
// printed once, as the answer of the command that issued it, to standard output, and kept
// nowhere; its reading failures never quote what they found.
struct HostingStorageIssuedCredentialData {
    static constexpr bool json_quiet = true;
    std::string accessKeyHint;
    std::string accessKeyId;
    std::string createdAt;
    std::string secretAccessKey;
    std::string state;
    std::string uuid;
    friend bool operator==(const HostingStorageIssuedCredentialData&,
                           const HostingStorageIssuedCredentialData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageIssuedCredentialData, (),
                      (accessKeyHint, accessKeyId, createdAt, secretAccessKey, state, uuid))

// A signed URL for one request on one object; the URL is the whole authorization of it.
struct HostingStorageObjectGrantData {
    std::string expiresAt;
    std::string key;
    std::string method;
    std::string url;
    friend bool operator==(const HostingStorageObjectGrantData&,
                           const HostingStorageObjectGrantData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageObjectGrantData, (), (expiresAt, key, method, url))

// The usage of one storage claim of an environment.
struct HostingStorageUsageData {
    std::string claim;
    std::optional<std::int64_t> freeBytes;
    bool idle = false;  // almost nothing written against a large allocation
    std::int64_t provisionedBytes = 0;
    std::optional<std::string> unreadable;  // why the usage could not be read
    std::optional<std::int64_t> usedBytes;
    friend bool operator==(const HostingStorageUsageData&, const HostingStorageUsageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageUsageData, (),
                      (claim, freeBytes, idle, provisionedBytes, unreadable, usedBytes))

struct HostingStorageUsageReportData {
    std::vector<HostingStorageUsageData> rows;
    std::optional<std::string> unreadable;  // why the report as a whole could not be read
    friend bool operator==(const HostingStorageUsageReportData&,
                           const HostingStorageUsageReportData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageUsageReportData, (), (rows, unreadable))

}  // namespace harbrix::api
