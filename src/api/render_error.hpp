#pragma once
// Turns a failed API call into the program's one error value: one sentence naming what was
// asked (the subject), the exit status, the request id and the fields the API rejected.

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "api/client/call_error.hpp"
#include "core/failure.hpp"
#include "output/text.hpp"

namespace harbrix {

// The subject is typed: a literal (the program's own words), typed text, or a FailureMessage
// (failure_format) whose arguments are values, whether they came from the API or from the
// user's own command line. No plain run-time string is taken, so a name the user typed stays
// inside its row on a terminal as a value from the API does.
CommandFailure render_api_error(const ApiCallFailure& failure, const Text& subject);
CommandFailure render_api_error(const ApiCallFailure& failure, const FailureMessage& subject);
template <std::size_t N>
CommandFailure render_api_error(const ApiCallFailure& failure, const char (&subject)[N]) {
    return render_api_error(failure, FailureMessage(subject));
}

// A request this program would not send (an identifier that cannot name an object, a header
// value with a line break, a credential bound for plain http): says why, and that nothing was
// sent, so it never reads as a network failure.
CommandFailure render_refused_locally(const FailureMessage& subject, std::string_view reason);

// Takes the subjects the overloads above take, and no other.
template <typename TypedError, typename Subject>
    requires requires(const ApiCallFailure& failure, const Subject& subject) { render_api_error(failure, subject); }
CommandFailure render_api_error(const ApiCallError<TypedError>& error, const Subject& subject) {
    return render_api_error(error.failure, subject);
}

// The environment creation variant: a refusal also shows the API's message and the rejected
// fields in its sentence.
CommandFailure render_environment_store_api_error(const ApiCallFailure& failure,
                                                  const FailureMessage& subject);

// At most eight acceptable names of the error body's `errors` object, sorted; nothing from a
// body over 8192 bytes or of another shape.
std::set<std::string> collect_rejected_field_names(std::string_view body_text);
// The first X-Request-Id value when it is 1 to 128 of [A-Za-z0-9._-].
std::optional<std::string> read_request_id_header(const http::Headers& headers);
std::optional<std::string> find_missing_field_name(const std::optional<std::string>& decode_error);
// The name in "missing field `name`" when it is 1 to 80 of [A-Za-z0-9_].
std::optional<std::string> extract_missing_field_name(std::string_view text);
// The body's non-empty `message` text, cleaned for one line.
std::optional<std::string> read_error_message_field(std::string_view body_text);
// "in a, b" for the rejected field names, or nothing.
std::optional<std::string> describe_rejected_fields(std::string_view body_text);
// The body's `error` member when it is one of the OAuth 2.0 error codes.
std::optional<std::string> read_oauth_error_code(std::string_view body_text);

}  // namespace harbrix
