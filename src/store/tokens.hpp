#pragma once
// The exchange at the token endpoint, its answer and the credential made from it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "api/request_ending.hpp"
#include "core/result.hpp"
#include "json/record.hpp"
#include "store/credentials.hpp"

namespace harbrix {

inline constexpr std::size_t kTokenAnswerLimit = 65536;

struct Tokens {
    static constexpr bool json_secret = true;
    std::string access_token;
    std::optional<std::string> refresh_token;
    std::uint64_t expires_in = 0;
};
BOOST_DESCRIBE_STRUCT(Tokens, (), (access_token, refresh_token, expires_in))

Result<Tokens> parse_tokens(std::string_view body);

// The credential to store from a token answer; `previous_refresh_token` is kept when the
// answer brings none. No company: the caller adds it.
Result<Credentials> credentials_from_token_answer(std::string_view api_url, std::string_view client_id,
                                                  const Tokens& tokens,
                                                  const std::optional<std::string>& previous_refresh_token,
                                                  std::uint64_t now_seconds);

// POSTs the form to the token URL and reads the answer (at most 65536 bytes) as Tokens. A
// 400 or 401 answer whose error is invalid_grant gives `invalid_grant`, which sign-in and
// renewal word apart; any other refusal is Refused, an unreachable endpoint or an unreadable
// answer Unusable. `ending`, when given, is set to how the exchange ended: carried out where the
// endpoint answered with a success status, so that the exchange took effect there (a code or a
// refresh token spent) whatever the answer then holds; refused with any other status; not sent,
// or unanswered where it may have taken effect.
Result<Tokens> request_tokens(const std::string& token_url,
                              const std::vector<std::pair<std::string, std::string>>& form,
                              const CommandFailure& invalid_grant, RequestEnding* ending = nullptr);

}  // namespace harbrix
