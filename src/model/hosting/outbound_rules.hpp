#pragma once
// An environment's public outbound firewall, and the engine tuning the platform would apply to
// each of its workloads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/applications/tuning.hpp"
#include "model/hosting/resources.hpp"
#include "json/record.hpp"
#include "model/shared/web_delivery.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// One allowed port, or a range from `port` to `endPort`, as the API reports it.
struct HostingOutboundRuleData {
    std::optional<std::int64_t> endPort;
    std::int64_t port = 0;
    std::string protocol;  // as sent; answers are not held to the request's words
    friend bool operator==(const HostingOutboundRuleData&, const HostingOutboundRuleData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingOutboundRuleData, (), (endPort, port, protocol))

// No list and an empty list differ: no list leaves public outbound access unrestricted, an
// empty one blocks all of it. Both the requested and the applied rules keep them apart.
struct HostingOutboundRulesData {
    std::int64_t appliedGeneration = 0;
    std::optional<std::vector<HostingOutboundRuleData>> appliedRules;
    std::int64_t desiredGeneration = 0;
    std::optional<std::vector<HostingOutboundRuleData>> rules;
    std::optional<std::int64_t> rulesAppliedGeneration;
    friend bool operator==(const HostingOutboundRulesData&, const HostingOutboundRulesData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingOutboundRulesData, (),
                      (appliedGeneration, appliedRules, desiredGeneration, rules,
                       rulesAppliedGeneration))

// A rule the user asks for. Unlike the answer's rule, the protocol must be one of the API's
// words, so a misspelt protocol is refused before anything is sent.
// `endPort` keeps absent and null apart: the two are different requests to the platform.
struct UpdateHostingOutboundRulesRequestRulesItem {
    json::Tristate<std::int64_t> endPort;
    std::int64_t port = 0;
    OutboundRuleProtocol protocol = OutboundRuleProtocol::TCP;
    friend bool operator==(const UpdateHostingOutboundRulesRequestRulesItem&,
                           const UpdateHostingOutboundRulesRequestRulesItem&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingOutboundRulesRequestRulesItem, (), (endPort, port, protocol))

// The requested rules replaced whole: null is unrestricted access, [] blocks all public
// outbound access.
struct UpdateHostingOutboundRulesRequest {
    std::int64_t desiredGeneration = 0;
    json::Nullable<std::vector<UpdateHostingOutboundRulesRequestRulesItem>> rules;
    friend bool operator==(const UpdateHostingOutboundRulesRequest&,
                           const UpdateHostingOutboundRulesRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingOutboundRulesRequest, (), (desiredGeneration, rules))

struct HostingTuningPreviewWorkloadData {
    HostingTuningValuesData effective;
    std::optional<std::string> mariadbConfig;  // for workloads that run MariaDB
    std::string mode;
    std::string name;
    HostingTuningOverridesData overrides;
    std::string type;
    friend bool operator==(const HostingTuningPreviewWorkloadData&,
                           const HostingTuningPreviewWorkloadData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingTuningPreviewWorkloadData, (),
                      (effective, mariadbConfig, mode, name, overrides, type))

struct HostingTuningPreviewData {
    HostingAllocationData allocation;
    std::int64_t latestRevision = 0;
    std::int64_t revision = 0;
    std::vector<HostingTuningPreviewWorkloadData> workloads;
    friend bool operator==(const HostingTuningPreviewData&, const HostingTuningPreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingTuningPreviewData, (), (allocation, latestRevision, revision, workloads))

// The rules a user wrote: a JSON array of rule items.
Result<std::vector<UpdateHostingOutboundRulesRequestRulesItem>>
parse_update_hosting_outbound_rules_request_rules_item_list(std::string_view text);

}  // namespace harbrix::api
