/*
 * Sends a multipart form as a POST and translates transport failures into those of the frame.
 * send_form returns the outcome together with a URL fit for messages, even when the path is
 * refused and the form is never streamed. A reading then passes an http::Error to form_failure,
 * which decides whether the server counts as having answered.
 */
#include "api/client/frame_form.hpp"

#include "api/client/bearer.hpp"
#include "http/upload.hpp"
#include "http/url.hpp"

namespace harbrix::client {

FormExchange send_form(const ApiClient& client, std::string_view path_template,
                       std::span<const std::string_view> path_args, SegmentBytes kept, http::MultipartBody& form,
                       const http::StreamLimits& limits, std::size_t error_keep) {
    // Trimmed so that a base ending in "/" and a path starting with one do not join as "//".
    const std::string base = trim_trailing_slashes(client.base_url);
    auto path = fill_api_path(path_template, path_args, kept);
    if (auto* refused = std::get_if<PathRefusal>(&path)) {
        return {http::redact_url(base) + std::string(path_template),
                http::Error{http::ErrorKind::Refused, std::move(refused->reason), false, 0}};
    }
    http::Request request;
    request.method = "POST";
    request.url = base + std::get<std::string>(path);
    // A multipart content type names the boundary between the parts, so it has to come from the
    // very form being sent.
    request.headers.emplace_back("content-type", form.content_type());
    add_client_headers(client, request.headers, "application/json");
    // Only the base can hold user information; the path is shown as it stands.
    std::string url = http::redact_url(base) + std::get<std::string>(path);
    return {std::move(url), http::send_upload(request, form, limits, client.body_limit, error_keep)};
}

http::StreamLimits whole_exchange_limit(std::chrono::milliseconds limit) {
    // Connecting may use up the whole allowance, but it still counts towards the total.
    return http::StreamLimits{.connect = limit, .stall_time = std::chrono::seconds(0), .stall_bytes = 0, .total = limit};
}

ApiCallFailure form_failure(const http::Error& error) {
    const std::uint16_t head_status = error.answer_started ? error.status : std::uint16_t{0};
    switch (error.kind) {
        case http::ErrorKind::Refused: return NoAnswer{NoAnswerCause::RefusedLocally, error.message};
        case http::ErrorKind::TimedOut:
            return NoAnswer{NoAnswerCause::TimedOut, error.message, false, head_status};
        case http::ErrorKind::BodyTooLarge:
            return NoAnswer{NoAnswerCause::BodyTooLarge, error.message, false, head_status};
        case http::ErrorKind::ReadFailed:
            // An error status is an answer even when its body broke off: a 422 becomes Answered
            // with an empty body, while a 200 cut short stays ReadFailed and carries 200.
            if (error.answer_started && (error.status < 200 || error.status > 299)) {
                return Answered{error.status, {}, {}, {}, std::nullopt};
            }
            return NoAnswer{NoAnswerCause::ReadFailed, error.message, false, head_status};
        case http::ErrorKind::ProxyRefused: return NoAnswer{NoAnswerCause::ProxyRefused, error.message};
        case http::ErrorKind::SendFailed: break;
    }
    // Only this kind passes on the transport's never_sent flag.
    return NoAnswer{NoAnswerCause::SendFailed, error.message, error.never_sent};
}

}  // namespace harbrix::client
