#include "store/tokens.hpp"

#include <limits>

#include "json/read_record.hpp"

namespace harbrix {
namespace {

// The token syntax of HTTP bearer authentication.
bool is_bearer_token(std::string_view token) {
    while (!token.empty() && token.back() == '=') token.remove_suffix(1);
    if (token.empty()) return false;
    for (char c : token) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '+' || c == '/';
        if (!allowed) return false;
    }
    return true;
}

bool blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

}  // namespace

Result<Tokens> parse_tokens(std::string_view body) { return json::parse_json_body<Tokens>(body); }

Result<Credentials> credentials_from_token_answer(std::string_view api_url, std::string_view client_id,
                                                  const Tokens& tokens,
                                                  const std::optional<std::string>& previous_refresh_token,
                                                  std::uint64_t now_seconds) {
    if (!is_bearer_token(tokens.access_token) || tokens.expires_in == 0) {
        return make_unusable_failure("the token endpoint returned an empty, malformed or expired token");
    }
    const std::optional<std::string>& refresh =
        tokens.refresh_token ? tokens.refresh_token : previous_refresh_token;
    if (!refresh || blank(*refresh)) {
        return make_unusable_failure("the token endpoint returned no usable refresh token");
    }
    if (tokens.expires_in > std::numeric_limits<std::uint64_t>::max() - now_seconds) {
        return make_unusable_failure("the token endpoint returned an invalid lifetime");
    }
    return Credentials{std::string(api_url), std::string(client_id), *refresh, tokens.access_token,
                       now_seconds + tokens.expires_in, std::nullopt};
}

}  // namespace harbrix
