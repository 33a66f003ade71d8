/*
 * Fetches the environment anew on each call and hands back only its desired generation, for use in
 * a write that follows.
 */
#include "commands/access/generation.hpp"

#include "commands/environment/environment_calls.hpp"

namespace harbrix {

Result<std::int64_t> read_desired_generation(const ApiClient& client, std::string_view company,
                                             std::string_view environment) {
    HARBRIX_TRY(api::HostingEnvironmentData read, fetch_environment(client, company, environment));
    return read.desiredGeneration;
}

}  // namespace harbrix
