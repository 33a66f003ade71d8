/*
 * Forwards to make_api_client and returns its client or failure unchanged.
 */
#include "commands/platform/platform_client.hpp"

#include "store/access.hpp"

namespace harbrix {

Result<ApiClient> open_platform_client(platform::Context& context, const GlobalOptions& globals) {
    return make_api_client(context, globals);
}

}  // namespace harbrix
