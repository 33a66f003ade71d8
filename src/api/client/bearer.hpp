#pragma once
// The one place a request gets the bearer header: the declared operations, the uploads, the
// raw reads and the downloads all add it here, so it goes out once and only when there is a
// token. The transport then refuses it on plain http to anything but this machine.

#include <optional>
#include <string_view>

#include "api/client/api_client.hpp"
#include "http/http_client.hpp"

namespace harbrix {

// "authorization: Bearer <token>" when the client holds a token.
void add_bearer_header(http::Headers& headers, const ApiClient& client);

// The bearer header, the client's extra headers, then `accept` when the answer is read as JSON
// (an extra accept header gives way to it).
void add_client_headers(const ApiClient& client, http::Headers& headers, std::optional<std::string_view> accept);

}  // namespace harbrix
