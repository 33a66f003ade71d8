#pragma once
// What the `auth` verbs share: the two ways of reaching the API (the address alone, for the
// verbs that work before there is a session, or the signed-in access), the outcome of a write
// the API answers with a message, and the account-address check.

#include <string>
#include <string_view>

#include "api/client/api_client.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/shared/envelopes.hpp"
#include "platform/io.hpp"
#include "write/outcome.hpp"

namespace harbrix::auth {

// The secrets of these verbs: passwords and codes, then push and reset tokens.
inline constexpr std::uint64_t kPasswordLimit = 1024;
inline constexpr std::uint64_t kTokenLimit = 4096;

// --api-url, else the profile's stored apiUrl; the client holds no token, so no request of it
// carries an authorization header whatever token options were given.
Result<ApiClient> open_sessionless_client(platform::Context& context, const GlobalOptions& globals);

// The description, then the API's message; under --json the plain outcome with
// {"message": ...} as its result.
Status print_message_outcome(platform::Context& context, const GlobalOptions& globals,
                             const WriteOutcome<api::MessageData>& outcome);

// The description, then "Done." (JSON result null): the marking writes answered 204.
Status print_done_outcome(platform::Context& context, const GlobalOptions& globals,
                          const WriteOutcome<std::monostate>& outcome);

// The description, then "null" (JSON result null): the other writes answered 204.
Status print_bodyless_outcome(platform::Context& context, const GlobalOptions& globals,
                              const WriteOutcome<std::monostate>& outcome);

// The description, then the pretty JSON of {"message": ...}.
Status print_message_json_outcome(platform::Context& context, const GlobalOptions& globals,
                                  const WriteOutcome<api::MessageData>& outcome);


}  // namespace harbrix::auth
