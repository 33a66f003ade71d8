#pragma once
// The calls that do not go through the declared operations: account reads as plain JSON,
// the error-body text of hand-written requests, and the origin check of download links.

#include <string>
#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "http/url.hpp"
#include "output/json.hpp"

namespace harbrix {

inline constexpr std::size_t kErrorBodyTextLimit = 8192;

// GET base_url + path with the bearer token; any JSON value of a 2xx answer (within the client's body
// limit). The client's extra headers are not added.
Result<Json> get_api_json(const ApiClient& client, std::string_view path);

// The first 8192 bytes of an error answer's body as text (invalid UTF-8 replaced).
std::string read_error_body_text(std::string_view body);

// The link, parsed, when it shares the API base's origin; the bearer token goes nowhere else.
Result<http::ParsedUrl> check_download_link_origin(std::string_view link, std::string_view api_base);

}  // namespace harbrix
