#pragma once
// The bodies of the application writes: creation, the label, the runtime, a removal, a route's
// removal, a restore's confirmation, a URL repair's confirmation and the HTTP cache change.
// Members a write leaves out are left out of its body; a `Nullable` one is sent as null.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"
#include "model/applications/recovery_confirmation.hpp"

namespace harbrix::api {

// No limit means the application may use what the pool has free.
struct CreateHostingApplicationRequestResources {
    std::optional<std::int64_t> cpuLimitMillicores;
    std::int64_t cpuRequestMillicores = 0;
    std::optional<std::int64_t> memoryLimitMib;
    std::int64_t memoryRequestMib = 0;
    friend bool operator==(const CreateHostingApplicationRequestResources&,
                           const CreateHostingApplicationRequestResources&) = default;
};
BOOST_DESCRIBE_STRUCT(CreateHostingApplicationRequestResources, (),
                      (cpuLimitMillicores, cpuRequestMillicores, memoryLimitMib, memoryRequestMib))

// A null hostname lets the platform generate one; a null label shows the application's name.
struct CreateHostingApplicationRequest {
    std::int64_t desiredGeneration = 0;
    json::Nullable<std::string> intendedHostname;
    json::Nullable<std::string> label;
    std::string name;
    CreateHostingApplicationRequestResources resources;
    std::optional<std::string> runtimeVersion;
    std::string type;
    friend bool operator==(const CreateHostingApplicationRequest&, const CreateHostingApplicationRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(CreateHostingApplicationRequest, (),
                      (desiredGeneration, intendedHostname, label, name, resources, runtimeVersion, type))

struct UpdateHostingApplicationRequest {
    json::Nullable<std::string> label;
    friend bool operator==(const UpdateHostingApplicationRequest&, const UpdateHostingApplicationRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingApplicationRequest, (), (label))

struct SetHostingApplicationRuntimeRequest {
    std::int64_t desiredGeneration = 0;
    bool running = false;
    friend bool operator==(const SetHostingApplicationRuntimeRequest&,
                           const SetHostingApplicationRuntimeRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(SetHostingApplicationRuntimeRequest, (), (desiredGeneration, running))

// `confirmation` is the reviewed inventory's digest: a removal of anything else is refused.
struct RequestHostingApplicationRemovalRequest {
    std::string confirmation;
    std::int64_t desiredGeneration = 0;
    friend bool operator==(const RequestHostingApplicationRemovalRequest&,
                           const RequestHostingApplicationRemovalRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RequestHostingApplicationRemovalRequest, (), (confirmation, desiredGeneration))

struct RemoveHostingApplicationRouteRequest {
    std::int64_t desiredGeneration = 0;
    friend bool operator==(const RemoveHostingApplicationRouteRequest&,
                           const RemoveHostingApplicationRouteRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RemoveHostingApplicationRouteRequest, (), (desiredGeneration))

struct ConfirmHostingApplicationRecoveryRequest {
    std::string confirmation;
    std::int64_t desiredGeneration = 0;
    ConfirmHostingApplicationRecoveryRequestIntake intake;
    std::optional<std::string> targetVersion;
    friend bool operator==(const ConfirmHostingApplicationRecoveryRequest&,
                           const ConfirmHostingApplicationRecoveryRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ConfirmHostingApplicationRecoveryRequest, (),
                      (confirmation, desiredGeneration, intake, targetVersion))

struct ConfirmHostingWordpressUrlRepairRequest {
    std::string confirmation;
    std::int64_t desiredGeneration = 0;
    friend bool operator==(const ConfirmHostingWordpressUrlRepairRequest&,
                           const ConfirmHostingWordpressUrlRepairRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ConfirmHostingWordpressUrlRepairRequest, (), (confirmation, desiredGeneration))

// Only what was given changes; this client sends no cache rules or template.
struct UpdateHostingApplicationCacheRequest {
    std::optional<std::int64_t> backgroundSeconds;
    std::optional<std::int64_t> browserMaxAgeSeconds;
    std::optional<bool> enabled;
    std::optional<std::int64_t> freshSeconds;
    std::optional<bool> reset;
    friend bool operator==(const UpdateHostingApplicationCacheRequest&,
                           const UpdateHostingApplicationCacheRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingApplicationCacheRequest, (),
                      (backgroundSeconds, browserMaxAgeSeconds, enabled, freshSeconds, reset))

}  // namespace harbrix::api
