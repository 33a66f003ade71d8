#pragma once
// The answers about deleting an environment: the state of its deletion lock after a member
// arms or clears it, and an operator's acceptance that a cancelled environment's storage
// erasure can no longer be proved.

#include <optional>
#include <string>
#include <string_view>

#include "json/record.hpp"
#include "model/operator/write_mode.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct HostingEnvironmentDeletionProtectionData {
    std::string environmentUuid;
    bool locked = false;
    std::optional<std::string> lockedAt;
    std::optional<std::string> lockedByName;
    std::string notice;
    friend bool operator==(const HostingEnvironmentDeletionProtectionData&,
                           const HostingEnvironmentDeletionProtectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEnvironmentDeletionProtectionData, (),
                      (environmentUuid, locked, lockedAt, lockedByName, notice))

// The lock recorded against a generation; the three optional members are left out when absent.
struct HostingDeletionProtectionRequest {
    std::int64_t desiredGeneration = 0;
    bool locked = false;
    std::optional<std::string> lockedAt;
    std::optional<std::string> status;
    std::optional<std::string> type;
    friend bool operator==(const HostingDeletionProtectionRequest&,
                           const HostingDeletionProtectionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDeletionProtectionRequest, (), (desiredGeneration, locked, lockedAt, status, type))

struct PlatformDeletionAcceptanceData {
    bool accepted = false;
    std::optional<std::string> acceptedAt;
    std::optional<std::string> approvalUuid;
    std::string message;
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
    friend bool operator==(const PlatformDeletionAcceptanceData&,
                           const PlatformDeletionAcceptanceData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformDeletionAcceptanceData, (),
                      (accepted, acceptedAt, approvalUuid, message, mode))

}  // namespace harbrix::api
