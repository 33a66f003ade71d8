/*
 * Posts a form to a token endpoint, sorts the outcome into tokens or a failure, and turns tokens
 * into a credential with an absolute expiry time. request_tokens does the network part and reads a
 * success body through parse_tokens, but leaves the token values unjudged.
 * credentials_from_token_answer judges them afterwards without any I/O, taking the clock as an
 * argument. The functions share no state; how far the exchange got is reported separately, through
 * the optional `ending` pointer.
 */
#include "store/tokens.hpp"

#include <fmt/format.h>

#include <limits>

#include "api/client/api_client.hpp"
#include "api/raw.hpp"
#include "api/render_error.hpp"
#include "core/strings.hpp"
#include "json/read_record.hpp"

namespace harbrix {
namespace store_tokens {
namespace {

// The token syntax of HTTP bearer authentication.
bool is_bearer_token(std::string_view token) {
    while (!token.empty() && token.back() == '=') token.remove_suffix(1);
    // Padding is stripped from the end only: "ab==" is checked as "ab", "a=b" fails in the loop
    // below, and "==" is empty by now.
    if (token.empty()) return false;
    for (char c : token) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '+' || c == '/';
        if (!allowed) return false;
    }
    return true;
}

}  // namespace
}  // namespace store_tokens

Result<Tokens> parse_tokens(std::string_view body) { return json::parse_json_body<Tokens>(body); }

Result<Credentials> credentials_from_token_answer(std::string_view api_url, std::string_view client_id,
                                                  const Tokens& tokens,
                                                  const std::optional<std::string>& previous_refresh_token,
                                                  std::uint64_t now_seconds) {
    using namespace store_tokens;
    if (!is_bearer_token(tokens.access_token) || tokens.expires_in == 0) {
        return make_unusable_failure("the token endpoint returned an empty, malformed or expired token");
    }
    // A refresh token in the answer wins even when it is blank, so a blank one is refused below
    // and the previous one is not used in its place.
    const std::optional<std::string>& refresh =
        tokens.refresh_token ? tokens.refresh_token : previous_refresh_token;
    if (!refresh || trim_ascii_whitespace(*refresh).empty()) {
        return make_unusable_failure("the token endpoint returned no usable refresh token");
    }
    // Subtracting on this side avoids the overflow being tested for: the sum below would wrap to a
    // small number and make the credential look long expired.
    if (tokens.expires_in > std::numeric_limits<std::uint64_t>::max() - now_seconds) {
        return make_unusable_failure("the token endpoint returned an invalid lifetime");
    }
    // With now at 1000 and a lifetime of 3600, the stored expiry is 4600. The refresh token is
    // stored untrimmed; trimming served the blank test alone.
    return Credentials{std::string(api_url), std::string(client_id), *refresh, tokens.access_token,
                       now_seconds + tokens.expires_in, std::nullopt};
}

Result<Tokens> request_tokens(const std::string& token_url,
                              const std::vector<std::pair<std::string, std::string>>& form,
                              const CommandFailure& invalid_grant, RequestEnding* ending) {
    const auto ended = [&](RequestEnding how) {
        if (ending != nullptr) *ending = how;
    };
    // Set before anything can fail, so the early returns that report no other ending leave NotSent
    // standing.
    ended(RequestEnding::NotSent);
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
            // Without a started answer, the grant may still have been spent unless the request
            // surely stayed here or stopped at the proxy; those two cases keep NotSent.
            if (error->kind != http::ErrorKind::ProxyRefused && !error->never_sent) {
                ended(RequestEnding::Unanswered);
            }
            return make_unusable_failure("the token endpoint could not be reached: " + FailureMessage::value(error->message));
        }
        // The answer began but its body failed. A status outside 200 to 299 leaves this branch
        // with `body` still empty and is worded as a refusal below.
        status = error->status;
        // The status decides, whatever became of the body: a success took the grant.
        ended(status >= 200 && status <= 299 ? RequestEnding::CarriedOut : RequestEnding::Refused);
        if (status >= 200 && status <= 299) {
            return error->kind == http::ErrorKind::BodyTooLarge
                       ? make_unusable_failure("the token answer exceeded its size limit")
                       : make_unusable_failure("the token answer could not be read");
        }
    } else {
        auto& response = std::get<http::Response>(outcome);
        status = response.status;
        body = std::move(response.body);
        ended(status >= 200 && status <= 299 ? RequestEnding::CarriedOut : RequestEnding::Refused);
    }
    if (status < 200 || status > 299) {
        auto code = read_oauth_error_code(read_error_body_text(body));
        // Both conditions count: a 403 carrying invalid_grant gets the general wording with its
        // code.
        if ((status == 400 || status == 401) && code == "invalid_grant") return invalid_grant;
        if (code) {
            return make_refused_failure(
                failure_format("the token endpoint refused the exchange with {} ({})", status, *code));
        }
        return make_refused_failure(failure_format("the token endpoint refused the exchange with {}", status));
    }
    auto tokens = parse_tokens(body);
    // The parser's own failure is replaced by fixed words, so nothing of the body reaches the
    // message. `ending` stays CarriedOut.
    if (!tokens) return make_unusable_failure("the token endpoint answered with an unexpected body");
    return std::move(*tokens);
}

}  // namespace harbrix
