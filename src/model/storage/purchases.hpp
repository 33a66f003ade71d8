#pragma once
// The bodies of the writes that buy or enlarge a bucket: funded by the package's included
// storage, billed for what it stores, bought as an allocation at a saved quote's price, or an
// allocation enlarged at one. Members that are none are left out of the body.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"
#include "model/storage/content_format.hpp"
#include "model/storage/quotes.hpp"

namespace harbrix::api {

// How a bucket's stored data is encrypted: not at all, or with a key the customer supplies.
enum class StorageEncryption : std::uint8_t { none, sse_c };
constexpr auto wire_words(StorageEncryption) { return json::words("none", "sse_c"); }

// The basis a bucket is billed on: what it stores, or a reserved allocation.
enum class StorageBillingMode : std::uint8_t { native, allocated };
constexpr auto wire_words(StorageBillingMode) { return json::words("native", "allocated"); }

// `purchaseKey` makes a retry return the bucket the first attempt reserved.
struct StoreHostingStoragePackageRequest {
    std::optional<StorageContentFormat> contentFormat;
    std::optional<StorageEncryption> encryption;
    std::int64_t gigabytes = 0;  // GiB of the package's included storage
    std::optional<std::int64_t> maximumBytes;
    std::optional<StorageBillingMode> mode;
    std::string name;
    std::string purchaseKey;  // a UUID, hyphenated lower case
    std::optional<StoreHostingStorageBucketRequestQuote> quote;
    std::optional<std::string> reviewToken;
    friend bool operator==(const StoreHostingStoragePackageRequest&,
                           const StoreHostingStoragePackageRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingStoragePackageRequest, (),
                      (contentFormat, encryption, gigabytes, maximumBytes, mode, name, purchaseKey,
                       quote, reviewToken))

struct StoreHostingStorageNativeRequest {
    std::optional<StorageContentFormat> contentFormat;
    std::optional<StorageEncryption> encryption;
    std::optional<std::int64_t> maximumBytes;
    std::string name;
    std::optional<std::string> purchaseKey;
    friend bool operator==(const StoreHostingStorageNativeRequest&,
                           const StoreHostingStorageNativeRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingStorageNativeRequest, (),
                      (contentFormat, encryption, maximumBytes, name, purchaseKey))

struct StoreHostingStorageBucketRequest {
    std::optional<StorageContentFormat> contentFormat;
    std::optional<StorageEncryption> encryption;
    std::optional<StorageBillingMode> mode;
    std::string name;
    StoreHostingStorageBucketRequestQuote quote;
    friend bool operator==(const StoreHostingStorageBucketRequest&,
                           const StoreHostingStorageBucketRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingStorageBucketRequest, (),
                      (contentFormat, encryption, mode, name, quote))

// Also the body of switching a bucket to a reserved allocation.
struct UpdateHostingStorageCapacityRequest {
    UpdateHostingStorageCapacityRequestQuote quote;
    friend bool operator==(const UpdateHostingStorageCapacityRequest&,
                           const UpdateHostingStorageCapacityRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingStorageCapacityRequest, (), (quote))

}  // namespace harbrix::api
