#pragma once
// The bodies of the writes on an existing bucket (its allocation, its included storage, its
// stored-byte maximum, its bindings and one object's signed URL) and on the company's download
// overage ceiling. An optional member that is none is left out of the body; a nullable one is
// sent as null, which is how a maximum or a ceiling is removed.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"

namespace harbrix::api {

struct ReduceHostingStorageAllocationRequest {
    std::int64_t capacityGb = 0;  // the new total, whole GB
    friend bool operator==(const ReduceHostingStorageAllocationRequest&,
                           const ReduceHostingStorageAllocationRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ReduceHostingStorageAllocationRequest, (), (capacityGb))

struct UpdateHostingStorageSubscriptionRequest {
    std::int64_t gigabytes = 0;  // GiB of the package's included storage
    friend bool operator==(const UpdateHostingStorageSubscriptionRequest&,
                           const UpdateHostingStorageSubscriptionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingStorageSubscriptionRequest, (), (gigabytes))

struct UpdateHostingStorageNativeMaximumRequest {
    json::Nullable<std::int64_t> maximumBytes;  // null: no maximum applies
    friend bool operator==(const UpdateHostingStorageNativeMaximumRequest&,
                           const UpdateHostingStorageNativeMaximumRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingStorageNativeMaximumRequest, (), (maximumBytes))

// Mounted at a directory inside the environment, or reached through the S3 endpoint.
enum class StorageBindingMode : std::uint8_t { mount, native };
constexpr auto wire_words(StorageBindingMode) { return json::words("mount", "native"); }

struct StoreHostingStorageBindingRequest {
    std::optional<std::string> application;  // lower-case hyphenated UUID
    StorageBindingMode mode = StorageBindingMode::mount;
    std::optional<std::string> path;  // only for a mount
    friend bool operator==(const StoreHostingStorageBindingRequest&,
                           const StoreHostingStorageBindingRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingStorageBindingRequest, (), (application, mode, path))

// Whether a signed URL reads the object or writes it.
enum class StorageObjectGrantDirection : std::uint8_t { download, upload };
constexpr auto wire_words(StorageObjectGrantDirection) { return json::words("download", "upload"); }

struct GrantHostingStorageObjectRequest {
    StorageObjectGrantDirection direction = StorageObjectGrantDirection::download;
    std::string key;
    friend bool operator==(const GrantHostingStorageObjectRequest&,
                           const GrantHostingStorageObjectRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(GrantHostingStorageObjectRequest, (), (direction, key))

struct UpdateHostingStorageDownloadCeilingRequest {
    json::Nullable<std::int64_t> ceilingCents;  // null: no ceiling applies
    friend bool operator==(const UpdateHostingStorageDownloadCeilingRequest&,
                           const UpdateHostingStorageDownloadCeilingRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingStorageDownloadCeilingRequest, (), (ceilingCents))

}  // namespace harbrix::api
