#pragma once

#include <optional>
#include <string>

namespace harbrix {

// The resolved access of one command: where the API is and the bearer token to show it.
struct ApiAccess {
    // As configured, including its /api/v1 path; trailing slashes go when a client is built.
    std::string base_url;
    std::string token;
    // The company remembered with the profile; absent when the token came from the command line.
    std::optional<std::string> company;
};

}  // namespace harbrix
