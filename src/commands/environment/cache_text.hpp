#pragma once
// The text of the WordPress object cache settings, shared by the cache write and the read.

#include "model/hosting/caches.hpp"
#include "output/text.hpp"

namespace harbrix {

// "  choice    …", "  can serve …" and "  rollout   …".
Text render_object_cache_settings(const api::HostingObjectCacheSettingsData& settings);

}  // namespace harbrix
