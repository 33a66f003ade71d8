#pragma once
// The bodies of the writes on an environment's services: adding one, starting or stopping it,
// and requesting its retirement. (Its deletion lock takes HostingDeletionProtectionRequest.)
// Members that no option fills stay empty and are left out of the body.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"
#include "model/databases/databases.hpp"

namespace harbrix::api {

// The API also takes `resources` and `settings` objects here; no option fills them, so the
// record does not carry them.
struct StoreHostingServiceRequest {
    std::int64_t desiredGeneration = 0;
    std::string name;
    std::int64_t replicas = 1;
    ServiceType type = ServiceType::redis;
    friend bool operator==(const StoreHostingServiceRequest&,
                           const StoreHostingServiceRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingServiceRequest, (), (desiredGeneration, name, replicas, type))

struct StoreHostingServiceRuntimeRequest {
    std::int64_t desiredGeneration = 0;
    bool running = false;
    std::optional<std::string> status;
    std::optional<std::string> stoppedAt;
    std::optional<std::string> type;
    friend bool operator==(const StoreHostingServiceRuntimeRequest&,
                           const StoreHostingServiceRuntimeRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingServiceRuntimeRequest, (),
                      (desiredGeneration, running, status, stoppedAt, type))

// `digest` binds the request to the review it was made against.
struct StoreHostingServiceRetirementRequest {
    std::optional<std::string> confirmation;     // the service name typed back
    std::optional<std::string> dataDisposition;  // "copy-taken" or "accepted-loss"
    std::int64_t desiredGeneration = 0;
    std::string digest;
    std::optional<std::string> status;
    std::optional<std::string> type;
    friend bool operator==(const StoreHostingServiceRetirementRequest&,
                           const StoreHostingServiceRetirementRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingServiceRetirementRequest, (),
                      (confirmation, dataDisposition, desiredGeneration, digest, status, type))

}  // namespace harbrix::api
