#include "oauth/token.hpp"

#include <fmt/format.h>

#include "api/raw.hpp"
#include "api/render_error.hpp"
#include "api/client/api_client.hpp"
#include "oauth/callback_url.hpp"

namespace harbrix::oauth {
namespace {

std::vector<std::pair<std::string, std::string>> authorization_code_pairs(const AuthorizationCodeGrant& grant) {
    return {{"grant_type", "authorization_code"},
            {"client_id", grant.client_id},
            {"redirect_uri", std::string(kRedirectUri)},
            {"code", grant.code},
            {"code_verifier", grant.code_verifier}};
}

}  // namespace

Result<Tokens> request_tokens(const std::string& token_url,
                              const std::vector<std::pair<std::string, std::string>>& form,
                              const CommandFailure& invalid_grant) {
    HARBRIX_TRY(http::Client transport, build_http_client());
    // No bearer and no accept header: the endpoint answers JSON whatever is asked.
    http::Request request{.method = "POST",
                          .url = token_url,
                          .headers = {{"content-type", "application/x-www-form-urlencoded"}},
                          .body = http::form_encode_pairs(form),
                          .carries_credentials = true};
    auto outcome = transport.send_reading_errors_briefly(request, kTokenAnswerLimit, kErrorBodyTextLimit);
    std::uint16_t status = 0;
    std::string body;
    if (const auto* error = std::get_if<http::Error>(&outcome)) {
        if (error->kind == http::ErrorKind::Refused) return render_refused_locally("the token endpoint", error->message);
        if (!error->answer_started) {
            return make_unusable_failure("the token endpoint could not be reached: " + error->message);
        }
        status = error->status;
        if (status >= 200 && status <= 299) {
            return make_unusable_failure(error->kind == http::ErrorKind::BodyTooLarge
                                             ? "the token answer exceeded its size limit"
                                             : "the token answer could not be read");
        }
    } else {
        auto& response = std::get<http::Response>(outcome);
        status = response.status;
        body = std::move(response.body);
    }
    if (status < 200 || status > 299) {
        auto code = read_oauth_error_code(read_error_body_text(body));
        if ((status == 400 || status == 401) && code == "invalid_grant") return invalid_grant;
        if (code) {
            return make_refused_failure(
                fmt::format("the token endpoint refused the exchange with {} ({})", status, *code));
        }
        return make_refused_failure(fmt::format("the token endpoint refused the exchange with {}", status));
    }
    auto tokens = parse_tokens(body);
    if (!tokens) return make_unusable_failure("the token endpoint answered with an unexpected body");
    return std::move(*tokens);
}

Result<Tokens> exchange_authorization_code(const std::string& token_url, const AuthorizationCodeGrant& grant) {
    return request_tokens(token_url, authorization_code_pairs(grant),
                          make_refused_failure("the token endpoint refused the exchange (invalid_grant)"));
}

}  // namespace harbrix::oauth
