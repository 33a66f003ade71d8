#pragma once
// `harbrix environment cache-set` and `object-cache-set`: the HTTP cache and the WordPress
// object cache switched for the whole environment.

#include <string>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/hosting/caches.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct CacheSetArgs;
struct ObjectCacheSetArgs;
}  // namespace harbrix::cli::environment

namespace harbrix {

// "  choice    …", "  can serve …" and "  rollout   …".
std::string render_object_cache_settings(const api::HostingObjectCacheSettingsData& settings);

Status run_cache_set(platform::Context& context, const GlobalOptions& globals,
                     const cli::environment::CacheSetArgs& args);
Status run_object_cache_set(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::ObjectCacheSetArgs& args);

}  // namespace harbrix
