#pragma once
// Where the rotation of an environment credential stands: its tools' credentials and a Redis
// service's password answer alike. The file backup password and the cache purge tokens answer
// with records of their own (backups, caches).

#include <cstdint>
#include <string>
#include <string_view>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct HostingCredentialRotationData {
    std::int64_t appliedVersion = 0;
    bool canRetry = false;
    bool canRotate = false;
    std::string message;
    bool pending = false;
    std::int64_t version = 0;
    friend bool operator==(const HostingCredentialRotationData&,
                           const HostingCredentialRotationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCredentialRotationData, (),
                      (appliedVersion, canRetry, canRotate, message, pending, version))

}  // namespace harbrix::api
