#include "commands/common/site_access_text.hpp"

#include <fmt/format.h>

namespace harbrix {

std::string render_site_access_audience(const api::HostingSiteAccessData& access) {
    return fmt::format("Audience: {} ({})\nThis account may: view={} manage={}", access.audienceName,
                       access.audienceGroupPath, access.capabilities.view, access.capabilities.manage);
}

}  // namespace harbrix
