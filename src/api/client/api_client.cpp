#include "api/client/api_client.hpp"

#include <fmt/format.h>

#include "http/availability.hpp"
#include "http/url.hpp"

namespace harbrix {
namespace client_api_client {
namespace {

// A development server on this machine; every builder replaces it.
constexpr std::string_view kDevelopmentBaseUrl = "http://127.0.0.1:8000/api/v1";

// A bearer token never crosses the network in the clear.
Status check_credential_target(std::string_view base_url) {
    if (may_carry_credentials(base_url)) return ok_status();
    // Not "plain http" when it is no URL at all: a mistyped https address must not read as one
    // that is only missing its s.
    if (!http::parse_url(base_url)) {
        return make_unusable_failure(failure_format("refusing to send the bearer token to {}: it is not a valid URL",
                                                 http::redact_url(base_url)));
    }
    return make_unusable_failure(failure_format(
        "refusing to send the bearer token over plain http to {}; use an https API URL",
        http::redact_url(base_url)));
}

}  // namespace
}  // namespace client_api_client

Result<http::Client> build_http_client(http::Settings settings) {
    // Before any URL is read, which takes the transport too: a missing libcurl is said as such,
    // not as a URL that seems wrong.
    if (auto failure = http::transport_failure()) return make_unusable_failure(own_failure_words(*failure));
    return http::Client(settings);
}

ApiClient default_api_client(http::Client transport) {
    using namespace client_api_client;
    return ApiClient{std::string(kDevelopmentBaseUrl), std::nullopt, std::move(transport), {},
                     kApiBodyLimit};
}

Result<ApiClient> build_api_client(const ApiAccess& access) {
    using namespace client_api_client;
    HARBRIX_TRY(http::Client transport, build_http_client());
    ApiClient client = default_api_client(std::move(transport));
    client.base_url = request_base_url(access.base_url);
    HARBRIX_CHECK(check_credential_target(client.base_url));
    client.token = access.token;
    return client;
}

Result<ApiClient> build_anonymous_api_client(std::string_view api_url) {
    HARBRIX_TRY(http::Client transport, build_http_client());
    ApiClient client = default_api_client(std::move(transport));
    client.base_url = request_base_url(api_url);
    return client;
}

std::string trim_trailing_slashes(std::string_view text) {
    while (!text.empty() && text.back() == '/') text.remove_suffix(1);
    return std::string(text);
}

std::string request_base_url(std::string_view configured) {
    // Looked for past the user information only: a "?" or "#" in a password would otherwise cut
    // the base inside it, and what is left could no longer be told from a host and port, so
    // every message showing the base would show a piece of the password.
    return trim_trailing_slashes(configured.substr(0, configured.find_first_of("?#", http::host_start(configured))));
}

Result<std::string> api_url_with_path(std::string_view api_url, std::string_view path) {
    auto replaced = http::replace_url_path(api_url, path);
    if (!replaced) return make_unusable_failure("--api-url is not a valid URL");
    return *replaced;
}

bool may_carry_credentials(std::string_view url) { return http::may_carry_credentials(url); }

}  // namespace harbrix
