/*
 * Performs the hand-written GET that returns plain JSON, and checks a download link before the
 * bearer token may follow it. The GET sorts its outcomes in order: a transport error first, then a
 * 2xx body to parse, then a refusal worded with the API's own message if one can be read. Every
 * failure comes back as a Result, and the messages show the base URL with user information
 * redacted.
 */
#include "api/raw.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "api/client/bearer.hpp"
#include "api/render_error.hpp"
#include "core/utf8.hpp"
#include "json/read_record.hpp"

namespace harbrix {

Result<Json> get_api_json(const ApiClient& client, std::string_view path) {
    // No separator is inserted, so the path has to begin exactly where the base ends.
    std::string url = client.base_url + std::string(path);
    // What messages show: the same URL without any user information. Only the base can hold
    // some; the path is shown as it stands.
    std::string shown = http::redact_url(client.base_url) + std::string(path);
    http::Request request{.method = "GET", .url = url};
    add_bearer_header(request.headers, client);
    request.headers.emplace_back("Accept", "application/json");
    auto outcome =
        client.transport.send_reading_errors_briefly(request, client.body_limit, kErrorBodyTextLimit);
    if (const auto* error = std::get_if<http::Error>(&outcome)) {
        if (error->kind == http::ErrorKind::Refused) {
            return render_refused_locally(failure_format("GET {}", shown), error->message);
        }
        // The status arrived as a success but reading the body failed, so this is an unusable
        // answer and not a refusal. This test has to come before the final return of the block,
        // which would report a 200 as refused.
        if (error->answer_started && error->status >= 200 && error->status <= 299) {
            return make_unusable_failure(failure_format(
                "the API answered {} with a body that is not JSON: {}", shown, error->message));
        }
        if (!error->answer_started) {
            return make_unusable_failure(
                failure_format("the API at {} could not be reached: {}", shown, error->message));
        }
        // What remains is an error status whose body could not be read, so the status alone is
        // reported.
        return make_refused_failure(failure_format("the API refused GET {} with {}", shown, error->status));
    }
    const auto& response = std::get<http::Response>(outcome);
    if (response.status >= 200 && response.status <= 299) {
        // Any shape is accepted, but read by our own reader: its nesting budget and its UTF-8
        // check hold here as for every record.
        auto value = json::parse_json_body<Json>(response.body);
        if (!value) {
            return make_unusable_failure(failure_format("the API answered {} with a body that is not JSON: {}", shown,
                                                     value.failure().typed_message()));
        }
        return std::move(*value);
    }
    // The text is cut to 8192 bytes before parsing. A JSON object cut short no longer parses,
    // names no message and falls through to the wording with the status alone.
    if (auto message = read_error_message_field(read_error_body_text(response.body))) {
        return make_refused_failure(
            failure_format("the API refused GET {} with {}: {}", shown, response.status, *message));
    }
    return make_refused_failure(failure_format("the API refused GET {} with {}", shown, response.status));
}

std::string read_error_body_text(std::string_view body) {
    // The cut can split a multi-byte character; the lossy decoding that follows replaces the
    // broken tail.
    return utf8::decode_lossy(body.substr(0, kErrorBodyTextLimit));
}

Result<http::ParsedUrl> check_download_link_origin(std::string_view link, std::string_view api_base) {
    auto parsed_link = http::parse_url(link);
    if (!parsed_link) {
        return make_unusable_failure(
            "the API offered a download link that is not a URL; refusing to follow it");
    }
    auto parsed_base = http::parse_url(api_base);
    if (!parsed_base) {
        return make_unusable_failure(failure_format("the API base {} is not a URL", http::redact_url(api_base)));
    }
    if (http::same_origin(*parsed_link, *parsed_base)) return *parsed_link;
    // Only the two origins are named, which keeps the link's path and query out of the message.
    return make_unusable_failure(failure_format(
        "the API offered a download link on another origin ({}); the bearer is only sent to {}",
        http::serialize_origin(*parsed_link), http::serialize_origin(*parsed_base)));
}

}  // namespace harbrix
