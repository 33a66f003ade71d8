#pragma once
// The token endpoint's answer and the credential made from it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/record.hpp"
#include "core/result.hpp"
#include "store/credentials.hpp"

namespace harbrix {

inline constexpr std::size_t kTokenAnswerLimit = 65536;

struct Tokens {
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

}  // namespace harbrix
