#pragma once
// The runtime version lines each application type offers and whether each may be chosen now,
// and the grants that admit a line to a company or one workload by exception. A grant's times are
// the API's text; the grant request's expiry is a date-time, checked before it is sent.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct HostingRuntimeVersionOptionData {
    std::string label;
    bool offered = false;  // may be chosen now
    std::optional<std::string> unavailableReason;
    std::string value;
    friend bool operator==(const HostingRuntimeVersionOptionData&,
                           const HostingRuntimeVersionOptionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRuntimeVersionOptionData, (), (label, offered, unavailableReason, value))

// One application type's lines; `versions` may be empty.
struct HostingRuntimeVersionsData {
    std::string default_;  // the type's default line
    std::string type;
    std::vector<HostingRuntimeVersionOptionData> versions;
    friend bool operator==(const HostingRuntimeVersionsData&, const HostingRuntimeVersionsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRuntimeVersionsData, (), (default_, type, versions))

// `scope` is the API's text here, not the request's word.
struct HostingRuntimeVersionGrantData {
    bool active = false;
    std::string expiresAt;
    std::string line;
    std::string reason;
    std::optional<std::string> revokedAt;
    std::string scope;
    std::string type;
    std::string uuid;
    std::optional<std::string> workloadUuid;  // the workload of a workload-scope grant
    friend bool operator==(const HostingRuntimeVersionGrantData&,
                           const HostingRuntimeVersionGrantData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRuntimeVersionGrantData, (),
                      (active, expiresAt, line, reason, revokedAt, scope, type, uuid, workloadUuid))

enum class GrantHostingRuntimeVersionAccessScope : std::uint8_t { company, workload };
constexpr auto wire_words(GrantHostingRuntimeVersionAccessScope) {
    return json::words("company", "workload");
}

// Read from the user's request file. A workload-scope grant names its workload, but that is the
// platform's rule to enforce: the request reads without `workloadUuid` whatever its scope.
struct GrantHostingRuntimeVersionAccessRequest {
    json::DateTime expiresAt;
    std::string reason;
    GrantHostingRuntimeVersionAccessScope scope = GrantHostingRuntimeVersionAccessScope::company;
    std::optional<json::Uuid> workloadUuid;
    friend bool operator==(const GrantHostingRuntimeVersionAccessRequest&,
                           const GrantHostingRuntimeVersionAccessRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(GrantHostingRuntimeVersionAccessRequest, (),
                      (expiresAt, reason, scope, workloadUuid))

// The request file's whole bytes.
Result<GrantHostingRuntimeVersionAccessRequest> parse_grant_hosting_runtime_version_access_request(
    std::string_view body);

}  // namespace harbrix::api
