#pragma once
// The text of a site-access rule as both the environment and the application commands show it.

#include <optional>
#include <string>
#include <string_view>

#include "model/hosting/site_access.hpp"
#include "output/text.hpp"

namespace harbrix {

// "Audience: {name} ({group path})", then what this account may do with the rule.
Text render_site_access_audience(const api::HostingSiteAccessData& access);

// The audience a change of the rule names: the one given, trimmed, or the current one when none
// or only white space is given.
std::string site_access_audience(std::string current, const std::optional<std::string>& given);

// What a change of the rule does, as the write gate describes it.
Text describe_site_access_change(bool required, std::string_view audience);

}  // namespace harbrix
