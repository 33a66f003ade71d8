#pragma once
// The exchange of an authorization code for tokens at the token endpoint.

#include <string>
#include <string_view>

#include "core/result.hpp"
#include "store/tokens.hpp"

namespace harbrix::oauth {

struct AuthorizationCodeGrant {
    std::string client_id;
    std::string code;
    std::string code_verifier;
};

// POSTs the grant to the token URL and reads the answer (at most 65536 bytes) as Tokens. A
// refusal is Refused; an unreachable endpoint or an unreadable answer is Unusable. `ending`
// as request_tokens() sets it: how the exchange ended, carried out where it spent the code.
Result<Tokens> exchange_authorization_code(const std::string& token_url, const AuthorizationCodeGrant& grant,
                                           RequestEnding* ending = nullptr);

}  // namespace harbrix::oauth
