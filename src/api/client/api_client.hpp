#pragma once
// The handle through which every API call is made: the declared operations, the uploads, and
// the hand-written calls (account reads, downloads) alike.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/api_access.hpp"
#include "core/result.hpp"
#include "http/http_client.hpp"

namespace harbrix {

inline constexpr std::uint64_t kApiBodyLimit = 8 * 1024 * 1024;

struct ApiClient {
    // The API base URL without trailing slashes; a request URL is this text plus the path.
    std::string base_url;
    std::optional<std::string> token;
    http::Client transport;
    // Added to every declared operation and upload in name order. Empty in every client the
    // program builds.
    std::map<std::string, std::string> extra_headers;
    std::uint64_t body_limit = kApiBodyLimit;
};

// The transport with the program's settings: a 30-second total limit and no redirects.
Result<http::Client> build_http_client(http::Settings settings = {});

// A client with the defaults (a local development address, no token) around the transport.
ApiClient default_api_client(http::Client transport);

Result<ApiClient> build_api_client(const ApiAccess& access);
// For the calls made without a session: no authorization header at all. An operation whose
// body holds a password or token still goes only over https or to this machine.
Result<ApiClient> build_anonymous_api_client(std::string_view api_url);

// Every trailing "/" removed.
std::string trim_trailing_slashes(std::string_view text);

// The base URL as requests extend it: trailing slashes removed, and a query or fragment after
// the user information cut off, so that a path is never appended inside a query.
std::string request_base_url(std::string_view configured);

// The API URL with its whole path replaced by `path` and no query or fragment (scheme, user
// information, host and port kept): where the sign-in endpoints sit.
Result<std::string> api_url_with_path(std::string_view api_url, std::string_view path);

// True for http URLs whose host is a loopback address (127.0.0.0/8, ::1, localhost) and for
// every https URL: the only places a bearer token may be sent.
bool may_carry_credentials(std::string_view url);

}  // namespace harbrix
