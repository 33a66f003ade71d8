#pragma once
// The platform installations that `login` knows by their API URL. Their addresses and client
// identifiers belong to the deployment: they are build settings (see CMakeLists.txt) and a
// build made without them knows none.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"

namespace harbrix::oauth {

struct KnownInstallation {
    std::string api_url;
    std::string client_id;
};

// The configured rows in their order: production, then staging.
std::vector<KnownInstallation> known_installations();

// Production's API URL, the one sign-in uses when none is given; nothing when not configured.
std::optional<std::string> default_api_url();

// A given client id whose trimmed text is not empty wins, untrimmed; otherwise the first row
// for the same API target gives it.
Result<std::string> choose_client_id(const std::optional<std::string>& given, std::string_view api_url,
                                     const std::vector<KnownInstallation>& rows);

}  // namespace harbrix::oauth
