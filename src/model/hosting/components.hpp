#pragma once
// What an environment offers and needs beside its workloads: its tools and the choice of them,
// the incidents of its services, the components it requires, and how far it has what its
// profile expects. Keys, addresses and times hold the API's text unparsed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/hosting/resources.hpp"
#include "json/record.hpp"
#include "model/shared/words.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class ServiceIncidentKind : std::uint8_t { application_database_connection, security_compromise };
constexpr auto wire_words(ServiceIncidentKind) {
    return json::words("application_database_connection", "security_compromise");
}

// What an application's database connection check found.
enum class ServiceIncidentReason : std::uint8_t {
    credential_refused,
    server_unreachable,
    query_failed,
    server_error,
    probe_failed,
    no_database_declared,
    extension_missing,
    unanswered,
};
constexpr auto wire_words(ServiceIncidentReason) {
    return json::words("credential_refused", "server_unreachable", "query_failed", "server_error",
                       "probe_failed", "no_database_declared", "extension_missing", "unanswered");
}

// Who provides a required component: a capacity pool, or the platform itself.
enum class ComponentOwnership : std::uint8_t { pool, platform };
constexpr auto wire_words(ComponentOwnership) { return json::words("pool", "platform"); }

struct HostingToolData {
    std::string description;
    std::string name;
    bool permitted = false;  // the signed-in account may open it
    std::string tool;        // the tool's key
    std::string url;
    friend bool operator==(const HostingToolData&, const HostingToolData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingToolData, (), (description, name, permitted, tool, url))

struct HostingToolSelectionData {
    bool available = false;  // may be chosen for this environment
    std::string description;
    bool enabled = false;
    std::string name;
    std::string tool;
    std::optional<std::string> unavailableReason;
    friend bool operator==(const HostingToolSelectionData&, const HostingToolSelectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingToolSelectionData, (),
                      (available, description, enabled, name, tool, unavailableReason))

struct HostingServiceIncidentData {
    ServiceIncidentKind kind = ServiceIncidentKind::application_database_connection;
    std::string lastObservedAt;
    std::string openedAt;
    std::optional<ServiceIncidentReason> reason;
    std::string summary;
    friend bool operator==(const HostingServiceIncidentData&, const HostingServiceIncidentData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingServiceIncidentData, (), (kind, lastObservedAt, openedAt, reason, summary))

struct HostingRequiredComponentData {
    std::int64_t count = 0;
    std::string key;
    std::string label;
    ComponentOwnership ownership = ComponentOwnership::platform;
    HostingResourceData resources;
    friend bool operator==(const HostingRequiredComponentData&,
                           const HostingRequiredComponentData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRequiredComponentData, (), (count, key, label, ownership, resources))

struct HostingMissingComponentData {
    std::string key;
    friend bool operator==(const HostingMissingComponentData&, const HostingMissingComponentData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingMissingComponentData, (), (key))

struct HostingProfileCoverageData {
    std::int64_t expected = 0;
    std::vector<HostingMissingComponentData> missing;
    ProfileCoverageMode mode = ProfileCoverageMode::not_participating;
    std::int64_t present = 0;
    friend bool operator==(const HostingProfileCoverageData&, const HostingProfileCoverageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingProfileCoverageData, (), (expected, missing, mode, present))

}  // namespace harbrix::api
