#pragma once
// The body of an operator's acknowledgement of one blocklist incident.

#include <cstdint>

#include "json/record.hpp"

namespace harbrix::api {

// `muteHours` 0 means no mute; it is always sent.
struct UpdateEmailBlocklistIncidentRequest {
    bool acknowledged = false;
    std::int64_t muteHours = 0;
    friend bool operator==(const UpdateEmailBlocklistIncidentRequest&,
                           const UpdateEmailBlocklistIncidentRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateEmailBlocklistIncidentRequest, (), (acknowledged, muteHours))

}  // namespace harbrix::api
