#pragma once
// A month of object-storage downloads: a company's own accounting, per bucket, and the
// operator's account across every company. Amounts are whole cents of `currency`, byte counts
// bytes; the accounting month and the states are the API's words, instants its text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"

namespace harbrix::api {

struct HostingStorageDownloadBucketData {
    std::string bucketName;
    std::string bucketUuid;
    std::int64_t chargeableBlocks = 0;  // above the bucket's allowance
    std::int64_t chargeableBytes = 0;
    std::int64_t externalBytes = 0;
    std::int64_t includedBytes = 0;
    std::int64_t platformBytes = 0;  // read by the platform itself
    std::optional<std::string> sealedThrough;
    std::string state;
    friend bool operator==(const HostingStorageDownloadBucketData&,
                           const HostingStorageDownloadBucketData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageDownloadBucketData, (),
                      (bucketName, bucketUuid, chargeableBlocks, chargeableBytes, externalBytes,
                       includedBytes, platformBytes, sealedThrough, state))

// `measured` false: some bucket's month is not fully proved yet and the figures are those
// measured so far. `priced` false: the charges are only what the measured bytes imply.
struct HostingStorageDownloadsData {
    std::int64_t absorbedCents = 0;  // overage the platform carries instead of charging
    std::vector<HostingStorageDownloadBucketData> buckets;
    std::optional<std::int64_t> ceilingCents;  // none: no ceiling set
    std::int64_t chargeableBlocks = 0;
    std::int64_t chargeableBytes = 0;
    std::int64_t chargedCents = 0;  // after the ceiling
    std::string currency;
    std::int64_t externalBytes = 0;
    std::int64_t includedBytes = 0;
    std::string localPeriod;
    bool measured = false;
    std::int64_t platformBytes = 0;
    bool platformReadsDistinguishable = false;
    bool priced = false;
    std::int64_t uncappedCents = 0;  // before the ceiling
    std::string windowFrom;
    std::string windowTo;
    friend bool operator==(const HostingStorageDownloadsData&, const HostingStorageDownloadsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageDownloadsData, (),
                      (absorbedCents, buckets, ceilingCents, chargeableBlocks, chargeableBytes,
                       chargedCents, currency, externalBytes, includedBytes, localPeriod, measured,
                       platformBytes, platformReadsDistinguishable, priced, uncappedCents,
                       windowFrom, windowTo))

struct PlatformStorageAccountingRowData {
    std::string companyName;
    std::string companySlug;
    HostingStorageDownloadsData usage;
    friend bool operator==(const PlatformStorageAccountingRowData&,
                           const PlatformStorageAccountingRowData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformStorageAccountingRowData, (), (companyName, companySlug, usage))

struct PlatformStorageAccountingData {
    std::int64_t absorbedCents = 0;
    std::int64_t chargedCents = 0;
    std::vector<PlatformStorageAccountingRowData> companies;
    std::string currency;
    std::int64_t externalBytes = 0;
    std::string localPeriod;
    std::int64_t measuredCompanies = 0;
    std::int64_t platformBytes = 0;
    bool platformReadsDistinguishable = false;
    std::int64_t unmeasuredCompanies = 0;
    std::string windowFrom;
    std::string windowTo;
    friend bool operator==(const PlatformStorageAccountingData&,
                           const PlatformStorageAccountingData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformStorageAccountingData, (),
                      (absorbedCents, chargedCents, companies, currency, externalBytes, localPeriod,
                       measuredCompanies, platformBytes, platformReadsDistinguishable,
                       unmeasuredCompanies, windowFrom, windowTo))

}  // namespace harbrix::api
