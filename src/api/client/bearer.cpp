/*
 * Appends request headers to the caller's list without replacing any; the second function already
 * calls the first, so using both on one list would repeat the token.
 */
#include "api/client/bearer.hpp"
#include "core/strings.hpp"

#include <string>

namespace harbrix {

void add_bearer_header(http::Headers& headers, const ApiClient& client) {
    if (client.token) headers.emplace_back("authorization", "Bearer " + *client.token);
}

void add_client_headers(const ApiClient& client, http::Headers& headers, std::optional<std::string_view> accept) {
    add_bearer_header(headers, client);
    for (const auto& [name, value] : client.extra_headers) {
        // The map's keys are case-sensitive, so "Accept" and "ACCEPT" can coexist; both are
        // skipped here, yet both are sent when `accept` is nullopt.
        if (accept && equals_ignoring_ascii_case(name, "accept")) continue;
        headers.emplace_back(name, value);
    }
    if (accept) headers.emplace_back("accept", std::string(*accept));
}

}  // namespace harbrix
