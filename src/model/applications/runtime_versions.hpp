#pragma once
// The runtime version lines each application type offers, and whether each may be chosen now.

#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"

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

}  // namespace harbrix::api
