#pragma once
// `harbrix environment cache-set` and `object-cache-set`: the HTTP cache and the WordPress
// object cache switched for the whole environment.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct CacheSetArgs;
struct ObjectCacheSetArgs;
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_cache_set(platform::Context& context, const GlobalOptions& globals,
                     const cli::environment::CacheSetArgs& args);
Status run_object_cache_set(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::ObjectCacheSetArgs& args);

}  // namespace harbrix
