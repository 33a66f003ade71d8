#pragma once
// The read of one application's site access: whether a visitor must sign in, to which
// audience, and how far the gateway and the identity provider have caught up. Shown by itself
// and read again before every change of the rule, so that the change is described from it.

#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/hosting/site_access.hpp"

namespace harbrix {

// Worded as "the site access for application {}" when it fails.
Result<api::HostingSiteAccessData> read_application_site_access(const ApiClient& client, std::string_view company,
                                                                std::string_view environment,
                                                                std::string_view application);

}  // namespace harbrix
