#pragma once
// The price the platform states for buying reserved object-storage capacity or enlarging a
// bucket's allocation. `storage quote --json` prints the quote; the user saves it, and the
// confirming write reads it back and sends it, whole, as the quote of its request, so that the
// platform can see that the price confirmed is the price it issued.
//
// The request quotes carry every number as a floating-point value, as the platform reads them;
// the ten amount records they nest are one shape, each instance under its own name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/shared/prices.hpp"
#include "model/storage/content_format.hpp"

namespace harbrix::api {

// Amounts are whole cents of `currency`. `contentFormat` is kept as sent; only the request
// quote narrows it to the two formats.
struct HostingStorageQuoteData {
    std::int64_t addedBlocks = 0;
    BillingAmountsData addedMonthly;
    std::int64_t blockBytes = 0;
    std::optional<std::string> bucketName;  // none: a new bucket
    std::optional<std::string> bucketUuid;
    std::int64_t commercialGeneration = 0;
    std::string contentFormat;
    std::string currency;
    std::int64_t currentBlocks = 0;
    std::string generatedAt;
    std::int64_t includedDownloadBytes = 0;  // a month
    std::string monthlyPeriod;  // from which the monthly amounts apply
    std::int64_t monthlyVatBasisPoints = 0;
    std::string productKey;
    BillingAmountsData proratedCharge;  // the rest of the current month
    std::int64_t proratedHeldSeconds = 0;
    std::int64_t proratedMonthSeconds = 0;
    std::string reviewToken;  // what the confirming request carries back
    BillingAmountsData storageUnit;  // one block a month
    std::int64_t targetBlocks = 0;
    BillingAmountsData targetMonthly;
    BillingAmountsData transferUnit;  // one block of download above the included volume
    std::int64_t vatBasisPoints = 0;
    friend bool operator==(const HostingStorageQuoteData&, const HostingStorageQuoteData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageQuoteData, (),
                      (addedBlocks, addedMonthly, blockBytes, bucketName, bucketUuid,
                       commercialGeneration, contentFormat, currency, currentBlocks, generatedAt,
                       includedDownloadBytes, monthlyPeriod, monthlyVatBasisPoints, productKey,
                       proratedCharge, proratedHeldSeconds, proratedMonthSeconds, reviewToken,
                       storageUnit, targetBlocks, targetMonthly, transferUnit, vatBasisPoints))

// An amount of a request quote, named after the quote and its member
// ("StoreHostingStorageBucketRequestQuoteAddedMonthly").
template <json::FixedName Name>
struct StorageRequestQuoteAmounts {
    static constexpr std::string_view json_record_name = Name.view();
    double grossCents = 0;
    double netCents = 0;
    double vatCents = 0;
    friend bool operator==(const StorageRequestQuoteAmounts&, const StorageRequestQuoteAmounts&) = default;
    BOOST_DESCRIBE_CLASS(StorageRequestQuoteAmounts, (), (grossCents, netCents, vatCents), (), ())
};

// The quote as a request carries it back. The bucket members and the content format are left
// out of the request when none.
template <json::FixedName Name>
struct StorageRequestQuote {
    template <json::FixedName Member>
    using Amounts = StorageRequestQuoteAmounts<json::join_names(Name, Member)>;

    static constexpr std::string_view json_record_name = Name.view();
    double addedBlocks = 0;
    Amounts<"AddedMonthly"> addedMonthly;
    double blockBytes = 0;
    std::optional<std::string> bucketName;
    std::optional<std::string> bucketUuid;
    double commercialGeneration = 0;
    std::optional<StorageContentFormat> contentFormat;
    std::string currency;
    double currentBlocks = 0;
    std::string generatedAt;
    double includedDownloadBytes = 0;
    std::string monthlyPeriod;
    double monthlyVatBasisPoints = 0;
    std::string productKey;
    Amounts<"ProratedCharge"> proratedCharge;
    double proratedHeldSeconds = 0;
    double proratedMonthSeconds = 0;
    std::string reviewToken;
    Amounts<"StorageUnit"> storageUnit;
    double targetBlocks = 0;
    Amounts<"TargetMonthly"> targetMonthly;
    Amounts<"TransferUnit"> transferUnit;
    double vatBasisPoints = 0;
    friend bool operator==(const StorageRequestQuote&, const StorageRequestQuote&) = default;
    BOOST_DESCRIBE_CLASS(StorageRequestQuote, (),
                         (addedBlocks, addedMonthly, blockBytes, bucketName, bucketUuid,
                          commercialGeneration, contentFormat, currency, currentBlocks, generatedAt,
                          includedDownloadBytes, monthlyPeriod, monthlyVatBasisPoints, productKey,
                          proratedCharge, proratedHeldSeconds, proratedMonthSeconds, reviewToken,
                          storageUnit, targetBlocks, targetMonthly, transferUnit, vatBasisPoints),
                         (), ())
};

// The quote of buying a bucket with a reserved allocation.
using StoreHostingStorageBucketRequestQuote = StorageRequestQuote<"StoreHostingStorageBucketRequestQuote">;
// The quote of enlarging an allocation or switching a bucket to a reserved one.
using UpdateHostingStorageCapacityRequestQuote =
    StorageRequestQuote<"UpdateHostingStorageCapacityRequestQuote">;

// The `quote` member of a saved answer, already read as a JSON document (where a repeated
// member keeps its last value). Failures carry no position.
Result<HostingStorageQuoteData> convert_value_to_hosting_storage_quote_data(const json::Json& value);

// The quote as the confirming request sends it back. A content format other than the two, or a
// whole number that a floating-point value cannot hold exactly (the platform would see a price
// it never issued), is refused: "The saved quote is not the quote this CLI sends ({}). Ask for a
// fresh one."
Result<StoreHostingStorageBucketRequestQuote> make_store_bucket_request_quote(
    const HostingStorageQuoteData& quote);
Result<UpdateHostingStorageCapacityRequestQuote> make_update_capacity_request_quote(
    const HostingStorageQuoteData& quote);

}  // namespace harbrix::api
