#pragma once
// The text of the WordPress object cache settings, shared by the cache write and the read.

#include <string>

#include "model/hosting/caches.hpp"

namespace harbrix {

// "  choice    …", "  can serve …" and "  rollout   …".
std::string render_object_cache_settings(const api::HostingObjectCacheSettingsData& settings);

}  // namespace harbrix
