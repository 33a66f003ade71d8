#pragma once
// The signed-in user's personal SSH keys, each with the grants in which it is used: a grant
// carries its user's personal keys to an environment's login.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/shared/envelopes.hpp"
#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// One grant that uses a key; `status` is the grant's state in the API's words.
struct HostingPersonalKeyUsageData {
    std::string accessUserUuid;
    std::string companyName;
    std::string companySlug;
    std::string environmentName;
    std::string environmentUuid;
    std::string grantUuid;
    std::string status;
    std::string username;
    friend bool operator==(const HostingPersonalKeyUsageData&,
                           const HostingPersonalKeyUsageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingPersonalKeyUsageData, (),
                      (accessUserUuid, companyName, companySlug, environmentName, environmentUuid,
                       grantUuid, status, username))

struct HostingPersonalKeyData {
    std::string algorithm;
    std::optional<std::int64_t> bits;
    std::optional<std::string> createdAt;
    std::string fingerprint;
    std::string name;
    std::vector<HostingPersonalKeyUsageData> usages;
    std::string uuid;
    friend bool operator==(const HostingPersonalKeyData&, const HostingPersonalKeyData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingPersonalKeyData, (),
                      (algorithm, bits, createdAt, fingerprint, name, usages, uuid))

struct HostingPersonalKeyPageData {
    std::vector<HostingPersonalKeyData> items;
    PageMetaData meta;
    friend bool operator==(const HostingPersonalKeyPageData&, const HostingPersonalKeyPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingPersonalKeyPageData, (), (items, meta))

// The key added or removed, and the grants the change reaches.
struct HostingPersonalKeyMutationData {
    std::vector<HostingPersonalKeyUsageData> affected;
    HostingPersonalKeyData key;
    friend bool operator==(const HostingPersonalKeyMutationData&,
                           const HostingPersonalKeyMutationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingPersonalKeyMutationData, (), (affected, key))

// The body of an add. The account password authorises it, so the body is never echoed.
struct StoreHostingPersonalKeyRequest {
    static constexpr bool json_secret = true;
    std::string currentPassword;
    std::string name;
    std::string publicKey;
    friend bool operator==(const StoreHostingPersonalKeyRequest&,
                           const StoreHostingPersonalKeyRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingPersonalKeyRequest, (), (currentPassword, name, publicKey))

}  // namespace harbrix::api
