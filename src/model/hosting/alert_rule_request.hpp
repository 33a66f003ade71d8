#pragma once
// The body of an alert rule's create and update. The API replaces a rule whole, so every
// member is always sent: `environmentUuid` is null for a rule that watches every environment.

#include <cstdint>
#include <string>
#include <vector>

#include "json/record.hpp"

namespace harbrix::api {

struct HostingAlertRuleRequest {
    bool enabled = true;
    json::Nullable<json::Uuid> environmentUuid;
    std::string name;
    std::vector<std::string> recipientUuids;
    std::int64_t thresholdPercent = 0;
    friend bool operator==(const HostingAlertRuleRequest&, const HostingAlertRuleRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAlertRuleRequest, (),
                      (enabled, environmentUuid, name, recipientUuids, thresholdPercent))

}  // namespace harbrix::api
