#pragma once
// An environment's reference directory: what a configuration document may refer to (a secret,
// a database, a Redis service or another service), each under its key with its named fields.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class HostingReferenceKind : std::uint8_t { secret, database, redis, service };
constexpr auto wire_words(HostingReferenceKind) {
    return json::words("secret", "database", "redis", "service");
}

struct HostingReferenceFieldData {
    std::string name;
    bool secret = false;  // the field holds a credential
    friend bool operator==(const HostingReferenceFieldData&, const HostingReferenceFieldData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingReferenceFieldData, (), (name, secret))

struct HostingReferenceProducerData {
    std::vector<HostingReferenceFieldData> fields;
    std::string key;  // what a configuration document refers to it by
    HostingReferenceKind kind = HostingReferenceKind::secret;
    friend bool operator==(const HostingReferenceProducerData&,
                           const HostingReferenceProducerData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingReferenceProducerData, (), (fields, key, kind))

// An empty list: nothing may be referenced yet.
struct HostingReferenceDirectoryData {
    std::vector<HostingReferenceProducerData> producers;
    friend bool operator==(const HostingReferenceDirectoryData&,
                           const HostingReferenceDirectoryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingReferenceDirectoryData, (), (producers))

}  // namespace harbrix::api
