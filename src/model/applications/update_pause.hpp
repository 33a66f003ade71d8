#pragma once
// Whether a push to an application's bound ref builds it: the `pause` of the application's
// update surface.

#include <optional>
#include <string>

#include "json/record.hpp"

namespace harbrix::api {

struct HostingUpdatePauseData {
    bool paused = false;
    std::optional<std::string> pausedAt;  // an instant as the API wrote it
    friend bool operator==(const HostingUpdatePauseData&, const HostingUpdatePauseData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingUpdatePauseData, (), (paused, pausedAt))

}  // namespace harbrix::api
