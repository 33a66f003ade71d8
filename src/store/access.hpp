#pragma once
// Where a command's API access comes from: a token on the command line, or the credential
// stored for the profile, renewed under the profile lock once it has expired.

#include <optional>
#include <string>

#include "core/global_options.hpp"
#include "api/client/api_client.hpp"
#include "core/api_access.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"
#include "store/credentials.hpp"

namespace harbrix {

inline constexpr std::size_t kTokenInputLimit = 65536;

// --token (non-empty), else --token-file, else --token-stdin; nothing when none is given.
Result<std::optional<std::string>> read_bearer_token_flags(platform::Context& context, const GlobalOptions& cli);

// A non-empty --api-url, else the apiUrl stored for the profile.
Result<std::string> resolve_api_url(platform::Context& context, const GlobalOptions& cli);

Result<Credentials> require_profile_credentials(std::string_view profile, const platform::Environment& env);

// The stored access, refused when --api-url names another API.
Result<ApiAccess> access_from_profile_credentials(const GlobalOptions& cli, std::string_view profile,
                                                  const Credentials& credentials);

// Scheme, host, port (a missing one as the scheme's default) and the path without trailing
// slashes agree; anything that does not parse is another target.
bool same_api_target(std::string_view a, std::string_view b);

// The access of a command: the preset one when the dispatcher resolved it, else as above
// without renewal.
Result<ApiAccess> resolve_api_access(platform::Context& context, const GlobalOptions& cli);

// The dispatcher's account step: token flags, else the profile's credential, renewed under
// the profile lock when its access token has expired.
Result<ApiAccess> resolve_dispatch_access(platform::Context& context, const GlobalOptions& cli);

// resolve_api_access, then the client.
Result<ApiClient> make_api_client(platform::Context& context, const GlobalOptions& cli);

}  // namespace harbrix
