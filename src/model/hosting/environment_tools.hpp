#pragma once
// The identity an environment tool receives for the caller, and the tool selection's answer.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// The claims keep their OpenID Connect names.
struct HostingToolsVerifyResponse {
    std::string email;
    bool email_verified = false;
    std::string environment;
    std::string preferred_username;
    std::string sub;
    std::string tool;
    friend bool operator==(const HostingToolsVerifyResponse&, const HostingToolsVerifyResponse&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingToolsVerifyResponse, (),
                      (email, email_verified, environment, preferred_username, sub, tool))

// A tool turned on or off, recorded against the generation the environment declared when read.
struct UpdateHostingToolSelectionRequest {
    std::int64_t desiredGeneration = 0;
    bool enabled = false;
    friend bool operator==(const UpdateHostingToolSelectionRequest&,
                           const UpdateHostingToolSelectionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingToolSelectionRequest, (), (desiredGeneration, enabled))

}  // namespace harbrix::api
