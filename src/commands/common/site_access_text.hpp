#pragma once
// The text of a site-access rule as both the environment and the application commands show it.

#include <string>

#include "model/hosting/site_access.hpp"

namespace harbrix {

// "Audience: {name} ({group path})", then what this account may do with the rule.
std::string render_site_access_audience(const api::HostingSiteAccessData& access);

}  // namespace harbrix
