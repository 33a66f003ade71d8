/*
 * Turns an authorization code grant into the form fields of a token request and hands them to
 * request_tokens, whose result is returned unchanged.
 */
#include "oauth/token.hpp"

#include <utility>
#include <vector>

#include "oauth/callback_url.hpp"

namespace harbrix::oauth {
namespace oauth_token {
namespace {

// The redirect address is the same constant that authorization_url sends; OAuth requires the two
// to match.
std::vector<std::pair<std::string, std::string>> authorization_code_pairs(const AuthorizationCodeGrant& grant) {
    return {{"grant_type", "authorization_code"},
            {"client_id", grant.client_id},
            {"redirect_uri", std::string(kRedirectUri)},
            {"code", grant.code},
            {"code_verifier", grant.code_verifier}};
}

}  // namespace
}  // namespace oauth_token

Result<Tokens> exchange_authorization_code(const std::string& token_url, const AuthorizationCodeGrant& grant,
                                           RequestEnding* ending) {
    using namespace oauth_token;
    // The wording for a refused code is built up front and passed along with the request.
    return request_tokens(
        token_url, authorization_code_pairs(grant),
        make_refused_failure("the token endpoint refused the exchange (invalid_grant)"), ending);
}

}  // namespace harbrix::oauth
