/*
 * Sorts the outcome of one upload exchange into an answer or a worded failure. raw_upload_answer
 * settles transport and status and passes on only 2xx bodies; if such a body is not the expected
 * record, unreadable_multipart_answer words that from the URL and status kept in MultipartAnswer.
 */
#include "api/multipart_post.hpp"

#include <fmt/format.h>

#include "api/render_error.hpp"

namespace harbrix {
Result<MultipartAnswer> raw_upload_answer(client::FormExchange exchange) {
    const std::string& url = exchange.url;
    if (auto* error = std::get_if<http::Error>(&exchange.outcome)) {
        // Tested before answer_started, so a request refused locally is not reported as an
        // unreachable API.
        if (error->kind == http::ErrorKind::Refused) {
            return render_refused_locally(failure_format("POST {}", url), error->message);
        }
        // A 2xx status means the API accepted the POST, so a lost body counts as unusable, not as
        // a refusal.
        if (error->answer_started && error->status >= 200 && error->status <= 299) {
            return make_unusable_failure(
                failure_format("the API answered {} but its body could not be read: {}", url, error->message));
        }
        if (!error->answer_started) {
            return make_unusable_failure(failure_format("the API at {} could not be reached: {}", url, error->message));
        }
        // What remains is an answer that began with a non-2xx status, such as 413, and then broke
        // off, so only the status can be named.
        return make_refused_failure(failure_format("the API refused POST {} with {}", url, error->status));
    }
    auto& response = std::get<http::Response>(exchange.outcome);
    if (response.status < 200 || response.status > 299) {
        if (auto message = read_error_message_field(response.body)) {
            return make_refused_failure(failure_format("the API refused POST {} with {}: {}", url, response.status, *message));
        }
        return make_refused_failure(failure_format("the API refused POST {} with {}", url, response.status));
    }
    return MultipartAnswer{url, response.status, std::move(response.body)};
}

CommandFailure unreadable_multipart_answer(const MultipartAnswer& answer, std::string_view reason) {
    // The reader's reason shows only through a field name found in it; without one, the message
    // ends at "could not read".
    auto missing = extract_missing_field_name(reason);
    return make_unusable_failure(failure_format("the API answered {} with {} and a body this client could not read{}",
                                             answer.url, answer.status,
                                             missing ? fmt::format(": the body carried no `{}` field", *missing)
                                                     : std::string()));
}

}  // namespace harbrix
